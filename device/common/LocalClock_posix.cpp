#include "DeviceLog.h"

#include <sys/time.h>
#include <time.h>

void ReadLocalTime(LogTime& now)
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm local;
    localtime_r(&tv.tv_sec, &local);
    now.Year = local.tm_year + 1900;
    now.Month = local.tm_mon + 1;
    now.Day = local.tm_mday;
    now.Hour = local.tm_hour;
    now.Minute = local.tm_min;
    now.Second = local.tm_sec;
    now.Milliseconds = static_cast<int>(tv.tv_usec / 1000);
}
