#include "ProgramFolder.h"

#include "text16.h"

#include <ce/ce.h>

#include <wchar.h>

BOOL ProgramFolderFile(const WCHAR *fileName, WCHAR *path, size_t capacity)
{
    if (capacity == 0)
        return FALSE;
    path[0] = 0;
    WCHAR self[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return FALSE;
    const WCHAR *slash = wcsrchr(self, L'\\');
    size_t folderLength = slash ? static_cast<size_t>(slash - self) + 1 : 0;
    if (folderLength + wcslen(fileName) + 1 > capacity)
        return FALSE;
    CopyText16(path, folderLength + 1, self);
    CopyText16(path + folderLength, capacity - folderLength, fileName);
    return TRUE;
}
