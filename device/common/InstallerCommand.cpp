#include "InstallerCommand.h"

#include "text16.h"

#include <wchar.h>

BOOL InstallerCommandLine(const WCHAR *cabPath, WCHAR *line, size_t capacity)
{
    static const WCHAR kOptions[] = L"\" /nodelete /noui /silent";
    size_t pathLength = wcslen(cabPath);
    size_t optionsLength = sizeof kOptions / sizeof kOptions[0] - 1;
    if (capacity == 0)
        return FALSE;
    line[0] = 0;
    if (1 + pathLength + optionsLength + 1 > capacity)
        return FALSE;
    line[0] = L'"';
    CopyText16(line + 1, capacity - 1, cabPath);
    CopyText16(line + 1 + pathLength, capacity - 1 - pathLength, kOptions);
    return TRUE;
}
