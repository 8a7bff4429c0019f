// User notifications, kept in the simulated device state. A notification
// handle is its registration's id there, so registrations outlive the
// process as on the device.
#include "SimState.h"

#include <ce/notify.h>

#include <string.h>

namespace {

HANDLE AsHandle(uint32_t id) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(id)); }
uint32_t AsId(HANDLE h) { return static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(h)); }

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

}  // namespace

extern "C" HANDLE WINAPI CeSetUserNotificationEx(HANDLE notification,
                                                 CE_NOTIFICATION_TRIGGER *trigger,
                                                 CE_USER_NOTIFICATION *userNotification)
{
    if (!trigger || !trigger->lpszApplication) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Timed notifications need a clock the simulation does not run.
    if (trigger->dwType != CNT_EVENT) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    const wchar_t *arguments = trigger->lpszArguments ? trigger->lpszArguments : L"";
    uint32_t id = simstate::SetNotification(AsId(notification), trigger->dwEvent,
                                            trigger->lpszApplication, arguments);
    if (id == 0)
        SetLastError(ERROR_OUTOFMEMORY);
    return AsHandle(id);
}

extern "C" BOOL WINAPI CeClearUserNotification(HANDLE notification)
{
    return simstate::ClearNotification(AsId(notification)) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

extern "C" BOOL WINAPI CeGetUserNotificationHandles(HANDLE *handles, DWORD capacity,
                                                    LPDWORD needed)
{
    std::vector<simstate::Notification> list = simstate::ListNotifications();
    if (needed)
        *needed = static_cast<DWORD>(list.size());
    if (!handles || capacity == 0)
        return needed ? TRUE : Fail(ERROR_INVALID_PARAMETER);
    if (capacity < list.size())
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    for (size_t i = 0; i < list.size(); i++)
        handles[i] = AsHandle(list[i].id);
    return TRUE;
}

// The buffer holds the header, the trigger, then the two texts it points to.
extern "C" BOOL WINAPI CeGetUserNotification(HANDLE notification, DWORD bufferSize,
                                             LPDWORD bytesNeeded, LPBYTE buffer)
{
    uint32_t id = AsId(notification);
    for (const simstate::Notification &n : simstate::ListNotifications()) {
        if (n.id != id)
            continue;
        size_t applicationBytes = (n.application.size() + 1) * sizeof(WCHAR);
        size_t argumentBytes = (n.arguments.size() + 1) * sizeof(WCHAR);
        size_t total = sizeof(CE_NOTIFICATION_INFO_HEADER) + sizeof(CE_NOTIFICATION_TRIGGER) +
                       applicationBytes + argumentBytes;
        if (bytesNeeded)
            *bytesNeeded = static_cast<DWORD>(total);
        if (!buffer || bufferSize < total)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        memset(buffer, 0, total);
        auto *header = reinterpret_cast<CE_NOTIFICATION_INFO_HEADER *>(buffer);
        auto *trigger = reinterpret_cast<CE_NOTIFICATION_TRIGGER *>(header + 1);
        auto *application = reinterpret_cast<WCHAR *>(trigger + 1);
        auto *arguments = reinterpret_cast<WCHAR *>(reinterpret_cast<BYTE *>(application) +
                                                    applicationBytes);
        memcpy(application, n.application.c_str(), applicationBytes);
        memcpy(arguments, n.arguments.c_str(), argumentBytes);
        header->hNotification = notification;
        header->pcent = trigger;
        trigger->dwSize = sizeof *trigger;
        trigger->dwType = CNT_EVENT;
        trigger->dwEvent = n.event;
        trigger->lpszApplication = application;
        trigger->lpszArguments = arguments;
        return TRUE;
    }
    return Fail(ERROR_INVALID_HANDLE);
}

// NOTIFICATION_EVENT_NONE removes every registration of the application.
extern "C" BOOL WINAPI CeRunAppAtEvent(const WCHAR *application, LONG event)
{
    if (!application)
        return Fail(ERROR_INVALID_PARAMETER);
    if (event == NOTIFICATION_EVENT_NONE)
        return simstate::ClearNotificationsOf(application) ? TRUE : Fail(ERROR_GEN_FAILURE);
    uint32_t id = simstate::SetNotification(0, static_cast<uint32_t>(event), application, L"");
    return id ? TRUE : Fail(ERROR_OUTOFMEMORY);
}
