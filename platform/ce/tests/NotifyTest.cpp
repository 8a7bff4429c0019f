// User notifications kept in the simulated device and fired through it.
#include "HelperProcess.h"
#include "SimState.h"

#include <ce/ce.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const wchar_t kEventName[] = L"CeTestWakeEvent";
const std::wstring kApplication = std::wstring(NAMED_EVENT_PREFIX) + kEventName;

std::vector<HANDLE> NotificationHandles()
{
    DWORD count = 0;
    if (!CeGetUserNotificationHandles(nullptr, 0, &count))
        return {};
    std::vector<HANDLE> handles(count);
    if (count && !CeGetUserNotificationHandles(handles.data(), count, &count))
        return {};
    return handles;
}

}  // namespace

TEST(Notifications, FiringWakeUpSetsTheRegisteredNamedEvent)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, kEventName);
    ASSERT_TRUE(CeRunAppAtEvent(kApplication.c_str(), NOTIFICATION_EVENT_NONE));
    ASSERT_TRUE(CeRunAppAtEvent(kApplication.c_str(), NOTIFICATION_EVENT_WAKEUP));

    simstate::FireEvent(NOTIFICATION_EVENT_TIME_CHANGE);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(event, 0)) << "another event does not set it";
    EXPECT_GE(simstate::FireEvent(NOTIFICATION_EVENT_WAKEUP), 1);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(event, 0));

    ResetEvent(event);
    ASSERT_TRUE(CeRunAppAtEvent(kApplication.c_str(), NOTIFICATION_EVENT_NONE));
    simstate::FireEvent(NOTIFICATION_EVENT_WAKEUP);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(event, 0)) << "registration removed";
    CloseHandle(event);
}

TEST(Notifications, EventTriggerCanBeFoundReadAndCleared)
{
    std::wstring application = std::wstring(NAMED_EVENT_PREFIX) + L"CeTestTimeChange";
    CE_NOTIFICATION_TRIGGER trigger = {};
    trigger.dwSize = sizeof trigger;
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_TIME_CHANGE;
    trigger.lpszApplication = &application[0];
    HANDLE notification = CeSetUserNotificationEx(nullptr, &trigger, nullptr);
    ASSERT_NE(nullptr, notification);

    std::vector<HANDLE> handles = NotificationHandles();
    ASSERT_NE(handles.end(), std::find(handles.begin(), handles.end(), notification));

    DWORD needed = 0;
    EXPECT_FALSE(CeGetUserNotification(notification, 0, &needed, nullptr));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(CeGetUserNotification(notification, needed, &needed, buffer.data()));
    auto *header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER *>(buffer.data());
    EXPECT_EQ(notification, header->hNotification);
    EXPECT_EQ(static_cast<DWORD>(CNT_EVENT), header->pcent->dwType);
    EXPECT_EQ(static_cast<DWORD>(NOTIFICATION_EVENT_TIME_CHANGE), header->pcent->dwEvent);
    EXPECT_EQ(application, header->pcent->lpszApplication);
    EXPECT_STREQ(L"", header->pcent->lpszArguments);

    ASSERT_TRUE(CeClearUserNotification(notification));
    handles = NotificationHandles();
    EXPECT_EQ(handles.end(), std::find(handles.begin(), handles.end(), notification));
    EXPECT_FALSE(CeGetUserNotification(notification, needed, &needed, buffer.data()));

    trigger.dwType = CNT_TIME;
    EXPECT_EQ(nullptr, CeSetUserNotificationEx(nullptr, &trigger, nullptr))
        << "timed notifications are not simulated";
}

TEST(Notifications, FiringStartsARegisteredProgramWithItsArguments)
{
    std::wstring out = OutputPath(L"fired");
    SetHelperEnvironment(L"args", out);
    std::wstring program = BesideTest(L"ce_test_helper.exe");
    std::wstring arguments = L"-rndis \"two words\"";
    CE_NOTIFICATION_TRIGGER trigger = {};
    trigger.dwSize = sizeof trigger;
    trigger.dwType = CNT_EVENT;
    trigger.dwEvent = NOTIFICATION_EVENT_RNDIS_FN_DETECTED;
    trigger.lpszApplication = &program[0];
    trigger.lpszArguments = &arguments[0];
    HANDLE notification = CeSetUserNotificationEx(nullptr, &trigger, nullptr);
    ASSERT_NE(nullptr, notification);

    EXPECT_GE(simstate::FireEvent(NOTIFICATION_EVENT_RNDIS_FN_DETECTED), 1);
    std::wstring written;
    for (DWORD start = GetTickCount(); written.empty() && GetTickCount() - start < 10000;) {
        Sleep(50);
        written = ReadText(out);
    }
    EXPECT_EQ(L"-rndis\ntwo words\n", written);
    CeClearUserNotification(notification);
    DeleteFileW(out.c_str());
}
