#include "DeviceLog.h"

#include <windows.h>

void ReadLocalTime(LogTime& now)
{
    SYSTEMTIME local;
    GetLocalTime(&local);
    now.Year = local.wYear;
    now.Month = local.wMonth;
    now.Day = local.wDay;
    now.Hour = local.wHour;
    now.Minute = local.wMinute;
    now.Second = local.wSecond;
    now.Milliseconds = local.wMilliseconds;
}
