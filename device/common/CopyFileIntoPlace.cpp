#include "Helper.h"

#include "text16.h"

#include <wchar.h>

namespace {

// Creates every folder of the path's folder chain ("\windows\Autorun\CF Card\"
// for "\windows\Autorun\CF Card\Autorun.exe"); folders that exist are fine.
BOOL CreateFolderChain(const WCHAR *path)
{
    WCHAR folder[MAX_PATH];
    if (wcslen(path) >= MAX_PATH)
        return FALSE;
    CopyText16(folder, path);
    for (WCHAR *p = folder + 1; *p; p++) {
        if (*p != L'\\')
            continue;
        *p = 0;
        if (!CreateDirectoryW(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return FALSE;
        *p = L'\\';
    }
    return TRUE;
}

}  // namespace

BOOL CopyFileIntoPlace(const WCHAR *source, const WCHAR *destination)
{
    if (GetFileAttributesW(source) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    if (!CreateFolderChain(destination))
        return FALSE;
    SetFileAttributesW(destination, FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(destination) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return FALSE;
    return CopyFileW(source, destination, FALSE);
}
