// The indicator threads. Each takes its slot (the clock: its slot's text)
// and runs until g_hIndicatorStop is set.
#ifndef INDICATOR_THREADS_H
#define INDICATOR_THREADS_H

#include <windows.h>

// The battery watcher's power-notification queue and its request.
extern HANDLE g_hPowerQueue;
extern HANDLE g_hPowerNotify;

DWORD WINAPI BatteryThread(LPVOID slot);
DWORD WINAPI WiFiSignalThread(LPVOID slot);
DWORD WINAPI ClockThread(LPVOID slot);

// Creates the battery watcher's queue and asks for power notifications on it.
void OpenPowerQueue();
// Stops the notifications and closes the queue.
void ClosePowerQueue();

#endif
