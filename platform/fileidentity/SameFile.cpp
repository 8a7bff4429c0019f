#include "SameFile.h"

namespace {

// Opened for nothing but its identity: no access asked and every kind of
// sharing allowed, so that no one's reading, writing or deleting is held up.
// Folders open too.
HANDLE OpenForIdentity(const char* path)
{
    return CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

HANDLE OpenForIdentity(const wchar_t* path)
{
    return CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The volume and the file's index on it name the file. Both are held open
// while they are compared: an index is a file's only while the file exists.
template <typename Char>
bool SameFileOf(const Char* first, const Char* second)
{
    HANDLE files[2] = {OpenForIdentity(first), OpenForIdentity(second)};
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    bool known = true;
    for (int i = 0; i < 2; ++i) {
        known = known && files[i] != INVALID_HANDLE_VALUE
            && GetFileInformationByHandle(files[i], &info[i]);
    }
    for (HANDLE file : files) {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return known && info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber
        && info[0].nFileIndexHigh == info[1].nFileIndexHigh
        && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

} // namespace

bool SameFile(const char* first, const char* second)
{
    return SameFileOf(first, second);
}

bool SameFile(const wchar_t* first, const wchar_t* second)
{
    return SameFileOf(first, second);
}
