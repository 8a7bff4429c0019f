#include "HelperProcess.h"

#include <atomic>
#include <fstream>
#include <sstream>

std::wstring HelperPath(const wchar_t *program)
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
