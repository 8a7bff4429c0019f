#include "Helper.h"

namespace {

// The id of the first process of a snapshot whose executable name equals
// the given one, case ignored; 0 when none does or there is no snapshot.
DWORD FirstProcessNamed(const WCHAR *exeName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD id = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && id == 0;
         more = Process32Next(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName) == 0)
            id = entry.th32ProcessID;
    }
    CloseToolhelp32Snapshot(snapshot);
    return id;
}

}  // namespace

HANDLE OpenProcessByName(const WCHAR *exeName)
{
    DWORD id = FirstProcessNamed(exeName);
    return id ? OpenProcess(0, FALSE, id) : nullptr;
}

DWORD FindProcessIdByName(const WCHAR *exeName) { return FirstProcessNamed(exeName); }
