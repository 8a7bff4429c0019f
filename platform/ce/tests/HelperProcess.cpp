#include "HelperProcess.h"

#include <tlhelp32.h>

#include <atomic>
#include <fstream>
#include <sstream>

std::wstring BesideTest(const wchar_t *program)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length);
    return self.substr(0, self.rfind(L'\\') + 1) + program;
}

std::wstring OutputPath(const wchar_t *tag)
{
    static std::atomic<unsigned> counter{0};
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"mv_" + tag + L"_" +
                        std::to_wstring(GetCurrentProcessId()) + L"_" +
                        std::to_wstring(++counter) + L".txt";
    DeleteFileW(path.c_str());
    return path;
}

std::wstring ReadText(const std::wstring &path)
{
    std::wifstream in(path.c_str());
    std::wstringstream text;
    text << in.rdbuf();
    return text.str();
}

void SetHelperEnvironment(const wchar_t *mode, const std::wstring &out)
{
    SetEnvironmentVariableW(L"MV_HELPER_MODE", mode);
    SetEnvironmentVariableW(L"MV_HELPER_OUT", out.c_str());
}

int WaitForExit(PROCESS_INFORMATION &info, DWORD timeoutMs)
{
    int code = -1;
    DWORD exitCode = 0;
    if (WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(info.hProcess, &exitCode))
        code = static_cast<int>(exitCode);
    else
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
}

int RunAndWait(const std::wstring &program, const std::wstring &arguments,
               const std::wstring &folder, DWORD timeoutMs)
{
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return -1;
    return WaitForExit(info, timeoutMs);
}

bool ProgramRuns(const wchar_t *exeName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry))
        found = _wcsicmp(entry.szExeFile, exeName) == 0;
    CloseHandle(snapshot);
    return found;
}

ULONGLONG ThreadsProcessorTime(DWORD processId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    ULONGLONG sum = 0;
    auto ticks = [](const FILETIME &time) {
        return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart;
    };
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        FILETIME created, exited, kernel, user;
        if (thread && GetThreadTimes(thread, &created, &exited, &kernel, &user))
            sum += ticks(kernel) + ticks(user);
        if (thread)
            CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return sum;
}
