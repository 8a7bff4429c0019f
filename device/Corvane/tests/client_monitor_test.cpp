// The monitor thread in a test program: it ends when the kiosk ends and
// when the handles it waits on are closed under it, instead of spinning.
#include <gtest/gtest.h>

#include "Client.h"

namespace {

struct MonitorEvents {
    MonitorEvents()
    {
        for (HANDLE *e : {&g_hExitEvent, &g_hAdminLogonEvent, &g_hSwitchEvent, &g_hRndisEvent,
                          &g_hWindowChangeEvent})
            *e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    void Close()
    {
        for (HANDLE *e : {&g_hExitEvent, &g_hAdminLogonEvent, &g_hSwitchEvent, &g_hRndisEvent,
                          &g_hWindowChangeEvent}) {
            CloseHandle(*e);
            *e = nullptr;
        }
    }
};

TEST(MonitorThread, EndsOnTheExitEventOrWhenItsHandlesAreClosed)
{
    const struct { const char *name; bool closeHandles; } rows[] = {
        {"exit event set", false},
        {"handles closed", true},
    };
    for (const auto &row : rows) {
        MonitorEvents events;
        HANDLE thread = CreateThread(nullptr, 0, MonitorThread, nullptr, 0, nullptr);
        ASSERT_TRUE(thread) << row.name;
        // Let it reach its wait (and a pass) first.
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(thread, 600)) << row.name;
        if (row.closeHandles)
            events.Close();
        else
            SetEvent(g_hExitEvent);
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 3000)) << row.name;
        CloseHandle(thread);
        if (!row.closeHandles)
            events.Close();
    }
}

}  // namespace
