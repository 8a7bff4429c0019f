#include <ce/ce.h>

#include "IndicatorSlots.h"
#include "IndicatorThreads.h"
#include "TimeChangeNotification.h"

#include "core/ClockText.h"

#include "../Desktop.h"

namespace {

const DWORD FirstRefreshMs = 10;

// Writes the current date and time into the slot; returns the wait until
// the next minute boundary.
DWORD RefreshClock(Indicator* slot)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    ClockReading reading = {now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
    if (g_hMainWnd) {
        WCHAR text[ARRAYSIZE(slot->Text)];
        FormatClockText(reading, slot->ShowsDate, slot->ShowsTime, text, ARRAYSIZE(text));
        SetIndicatorText(slot, text);
    }
    return MillisecondsToNextMinute(reading);
}

}

DWORD WINAPI ClockThread(LPVOID param)
{
    Indicator* slot = static_cast<Indicator*>(param);
    HANDLE timeChange = CreateEventW(nullptr, TRUE, FALSE, TIMECHANGE_EVENT_NAME);
    HANDLE notification = RegisterTimeChangeNotification();
    HANDLE waits[2] = {g_hIndicatorStop, timeChange};
    DWORD timeout = FirstRefreshMs;
    for (;;) {
        DWORD r = WaitForMultipleObjects(timeChange ? 2 : 1, waits, FALSE, timeout);
        if (r == WAIT_OBJECT_0 + 1)
            ResetEvent(timeChange);
        else if (r != WAIT_TIMEOUT)
            break;
        timeout = RefreshClock(slot);
    }
    if (timeChange)
        CloseHandle(timeChange);
    if (notification)
        CeClearUserNotification(notification);
    return 0;
}
