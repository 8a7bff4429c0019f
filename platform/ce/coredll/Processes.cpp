// Process calls whose device meaning differs (see <ce/mapped.h>).
#define CE_LAYER_IMPLEMENTATION
#include <ce/devicecommand.h>
#include <ce/devicepath.h>
#include <ce/kernel.h>
#include <ce/mapped.h>

#include <string>

namespace {

// Module handles are addresses of mapped images, never below 64 KiB; process
// ids of the simulated device are small numbers.
bool IsProcessId(HMODULE module)
{
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(module);
    return value != 0 && value < 0x10000;
}

DWORD ProcessImagePath(DWORD processId, LPWSTR path, DWORD capacity)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return 0;
    DWORD length = capacity;
    BOOL ok = QueryFullProcessImageNameW(process, 0, path, &length);
    CloseHandle(process);
    return ok ? length : 0;
}

// An application name without a folder is the device's "\windows" program.
std::wstring ResolveApplication(LPCWSTR application)
{
    std::wstring name = application;
    if (name.find(L'\\') != std::wstring::npos)
        return name;
    std::wstring inWindows = L"\\windows\\" + name;
    return GetFileAttributesW(inWindows.c_str()) != INVALID_FILE_ATTRIBUTES ? inWindows : name;
}

}  // namespace

extern "C" DWORD WINAPI CeGetModuleFileName(HMODULE moduleOrProcessId, LPWSTR path,
                                            DWORD capacity)
{
    if (!path || capacity == 0)
        return 0;
    DWORD length = IsProcessId(moduleOrProcessId)
                       ? ProcessImagePath(static_cast<DWORD>(
                                              reinterpret_cast<ULONG_PTR>(moduleOrProcessId)),
                                          path, capacity)
                       : GetModuleFileNameW(moduleOrProcessId, path, capacity);
    if (length == 0 || length >= capacity)
        return length;
    ce::ToDevicePath(path);
    return static_cast<DWORD>(lstrlenW(path));
}

// Access 0 is how the device opens a process to end it.
extern "C" HANDLE WINAPI CeOpenProcess(DWORD access, BOOL inherit, DWORD processId)
{
    if (access == 0)
        access = PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION;
    return OpenProcess(access, inherit, processId);
}

extern "C" BOOL WINAPI CeCreateProcess(LPCWSTR application, LPWSTR parameters,
                                       LPSECURITY_ATTRIBUTES process,
                                       LPSECURITY_ATTRIBUTES thread, BOOL inherit, DWORD flags,
                                       LPVOID environment, LPCWSTR directory,
                                       LPSTARTUPINFOW startup, LPPROCESS_INFORMATION info)
{
    STARTUPINFOW defaultStartup = {};
    defaultStartup.cb = sizeof defaultStartup;
    if (!startup)
        startup = &defaultStartup;
    // The device lets a caller that does not need the handles leave them out.
    PROCESS_INFORMATION unused = {};
    PROCESS_INFORMATION *started = info ? info : &unused;
    BOOL ok;
    if (!application) {
        ok = CreateProcessW(nullptr, parameters, process, thread, inherit, flags, environment,
                            directory, startup, started);
    } else {
        std::wstring resolved = ResolveApplication(application);
        std::wstring line = ce::DeviceCommandLine(resolved, parameters);
        ok = CreateProcessW(resolved.c_str(), &line[0], process, thread, inherit, flags,
                            environment, directory, startup, started);
    }
    if (ok && !info) {
        CloseHandle(unused.hThread);
        CloseHandle(unused.hProcess);
    }
    return ok;
}

extern "C" BOOL WINAPI CeShellExecuteEx(LPSHELLEXECUTEINFOW info)
{
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SHELLEXECUTEINFOW shown = *info;
    shown.nShow = SW_SHOWNORMAL;
    BOOL ok = ShellExecuteExW(&shown);
    info->hInstApp = shown.hInstApp;
    info->hProcess = shown.hProcess;
    return ok;
}

extern "C" HANDLE WINAPI CeCreateToolhelp32Snapshot(DWORD flags, DWORD processId)
{
    return CreateToolhelp32Snapshot(flags & ~DWORD(TH32CS_SNAPNOHEAPS), processId);
}

extern "C" BOOL WINAPI CloseToolhelp32Snapshot(HANDLE snapshot) { return CloseHandle(snapshot); }
