// Stands in for the application manager in the launcher's test: writes
// its whole command line and how many processes share its console to the
// file MV_HELPER_OUT, then stays until MV_HELPER_STOP is set (20 s at most),
// so that the test sees the launcher end first.
#include <windows.h>

#include <stdio.h>

#include <string>

static std::wstring Env(const wchar_t *name)
{
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

int main()
{
    DWORD processes[8];
    DWORD sharing = GetConsoleProcessList(processes, 8);
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, Env(L"MV_HELPER_STOP").c_str());
    FILE *out = _wfopen(Env(L"MV_HELPER_OUT").c_str(), L"w");
    if (!out)
        return 1;
    fwprintf(out, L"%ls\n%lu\n", GetCommandLineW(), sharing);
    fclose(out);
    WaitForSingleObject(stop, 20000);
    CloseHandle(stop);
    return 0;
}
