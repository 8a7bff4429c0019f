// The processes of the allowed applications: which run (one process id per
// application position), the AutoStart launches, the closing of the kiosk
// desktop's windows, and ActiveSync ended when it is not allowed.
#include "Client.h"

#include "ClientLog.h"
#include "ClientRules.h"
#include "ClientSettings.h"
#include "Helper.h"

// Written by the monitor thread and by the main thread's lockdown set-up,
// read by the main thread when the kiosk ends.
static DWORD g_AppProcessIds[MAX_APP_PROCESSES];
static CRITICAL_SECTION g_ProcessTableLock;
static INIT_ONCE g_ProcessTableInit = INIT_ONCE_STATIC_INIT;

// How long a window of the kiosk desktop gets to take WM_CLOSE as the kiosk
// ends, before the client goes on.
static const UINT DesktopCloseTimeout = 1000;

static BOOL CALLBACK InitProcessTable(PINIT_ONCE, PVOID, PVOID *)
{
    InitializeCriticalSection(&g_ProcessTableLock);
    return TRUE;
}

static void LockProcessTable()
{
    InitOnceExecuteOnce(&g_ProcessTableInit, InitProcessTable, nullptr, nullptr);
    EnterCriticalSection(&g_ProcessTableLock);
}

DWORD RecordedProcessId(int position)
{
    if (position < 0 || position >= MAX_APP_PROCESSES)
        return 0;
    LockProcessTable();
    DWORD pid = g_AppProcessIds[position];
    LeaveCriticalSection(&g_ProcessTableLock);
    return pid;
}

static bool IsActiveSyncProcess(const WCHAR *exeName)
{
    return Text16EqualNoCase(exeName, L"repllog.exe") || Text16EqualNoCase(exeName, L"rapiclnt");
}

void EndProcess(DWORD pid)
{
    HANDLE process = OpenProcess(0, FALSE, pid);
    if (process) {
        TerminateProcess(process, 0);
        CloseHandle(process);
    }
}

// Records the process of the entry's first match, counting positions found.
static int RecordProcess(const std::vector<AppEntry> &apps, const PROCESSENTRY32W &entry,
                         DWORD (&ids)[MAX_APP_PROCESSES])
{
    int found = 0;
    int positions = apps.size() < MAX_APP_PROCESSES ? static_cast<int>(apps.size())
                                                     : MAX_APP_PROCESSES;
    for (int i = 0; i < positions; ++i) {
        if (!ids[i] && ProcessNameMatchesEntry(entry.szExeFile, apps[i].Path)) {
            ids[i] = entry.th32ProcessID;
            ++found;
        }
    }
    return found;
}

INT32 ScanProcesses()
{
    DeviceSettings settings = CopySettings();
    DWORD ids[MAX_APP_PROCESSES] = {};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPNOHEAPS, 0);
    int found = 0;
    if (snapshot == INVALID_HANDLE_VALUE) {
        ClientLog("Process enumeration failed with [Error: 0x%x]", GetLastError());
    } else {
        PROCESSENTRY32W entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot, &entry); more;
             more = Process32NextW(snapshot, &entry)) {
            found += RecordProcess(settings.Main.Applications, entry, ids);
            if (settings.Misc.DisableActiveSync && IsActiveSyncProcess(entry.szExeFile))
                EndProcess(entry.th32ProcessID);
        }
        CloseToolhelp32Snapshot(snapshot);
    }
    LockProcessTable();
    memcpy(g_AppProcessIds, ids, sizeof ids);
    LeaveCriticalSection(&g_ProcessTableLock);
    return found;
}

INT32 LaunchAutoStartApps()
{
    const std::vector<AppEntry> &apps = g_DeviceSettings.Main.Applications;
    for (size_t i = 1; i < apps.size(); ++i) {
        if (apps[i].AutoStart && GetFileAttributesW(apps[i].Path) != INVALID_FILE_ATTRIBUTES)
            StartProgram(apps[i].Path, apps[i].Parameters, SW_HIDE);
    }
    return 1;
}

// A program that has stopped taking its messages is not asked again on
// every pass: its queue would only grow.
void CloseForeignWindow(HWND window)
{
    if (!IsHungAppWindow(window))
        SendNotifyMessageW(window, WM_CLOSE, 0, 0);
}

static BOOL CALLBACK CloseAppWindowsEnumProc(HWND window, LPARAM processId)
{
    g_hAppHWnd = nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == static_cast<DWORD>(processId)) {
        DWORD_PTR unused = 0;
        SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL,
                            DesktopCloseTimeout, &unused);
    }
    return TRUE;
}

// Every process the client knows as the kiosk desktop's: the last scan's,
// the last launch's and the one whose window is up now.
void CloseAppWindows()
{
    DWORD known[3] = {RecordedProcessId(0), g_AppPid, 0};
    GetWindowThreadProcessId(FindWindow(DESKTOP_WINDOW_CLASS, nullptr), &known[2]);
    for (int i = 0; i < 3; ++i) {
        bool closed = !known[i];
        for (int j = 0; j < i && !closed; ++j)
            closed = known[j] == known[i];
        if (!closed)
            EnumWindows(CloseAppWindowsEnumProc, known[i]);
    }
}
