#include "Helper.h"

#include <string.h>

BOOL GetOsVersion(OSVERSIONINFO *info)
{
    memset(info, 0, sizeof *info);
    info->dwOSVersionInfoSize = sizeof *info;
    GetVersionEx(info);
    return 1;
}
