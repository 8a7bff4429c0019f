#include "Helper.h"

namespace {

// Calls `visit` with the id of each process of a snapshot whose executable
// name equals the given one, case ignored, until it returns false. False
// when there is no snapshot.
template <typename Visit>
bool ForEachProcessNamed(const WCHAR *exeName, Visit visit)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName) == 0 && !visit(entry.th32ProcessID))
            break;
    }
    CloseToolhelp32Snapshot(snapshot);
    return true;
}

DWORD FirstProcessNamed(const WCHAR *exeName)
{
    DWORD id = 0;
    ForEachProcessNamed(exeName, [&](DWORD pid) {
        id = pid;
        return false;
    });
    return id;
}

}  // namespace

HANDLE OpenProcessByName(const WCHAR *exeName)
{
    DWORD id = FirstProcessNamed(exeName);
    return id ? OpenProcess(0, FALSE, id) : nullptr;
}

DWORD FindProcessIdByName(const WCHAR *exeName) { return FirstProcessNamed(exeName); }

int EndProcessesByName(const WCHAR *exeName, DWORD waitMs)
{
    int ended = 0;
    ForEachProcessNamed(exeName, [&](DWORD pid) {
        HANDLE process = OpenProcess(0, FALSE, pid);
        if (process && TerminateProcess(process, 0)) {
            WaitForSingleObject(process, waitMs);
            ++ended;
        }
        if (process)
            CloseHandle(process);
        return true;
    });
    return ended;
}
