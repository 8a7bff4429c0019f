// A test's eyes on the device, for tests that run on the PC: copied to the
// device and started over the RAPI link, it looks at what the PC's calls
// did there and writes what it saw into a report file that the PC reads
// back over the link. A report appears whole (written beside, then moved).
//
//   remote_probe scene REPORT           a full-screen window of colour bands
//                                       in front; REPORT holds its handle,
//                                       thread, process, style and extended
//                                       style once the screen shows it; it
//                                       ends on MV_EXIT_EVENT, WM_CLOSE or
//                                       after 60 s
//   remote_probe close-scene            closes the scene and waits for its end
//   remote_probe wait-window CLASS REPORT   "found" once a window of that
//                                       class is in the foreground, "none"
//                                       after 30 s
//   remote_probe window-text CLASS REPORT   the text of the first child of
//                                       the window of that class (a
//                                       stand-in's command line), which is
//                                       then closed; "none" after 10 s
//   remote_probe records REPORT         what the device recorded, a line
//                                       "kind detail" each
//   remote_probe run REPORT PROGRAM [PARAMETERS]   runs a device program,
//                                       REPORT holds its exit code
#include <windows.h>

#include "KioskMessages.h"
#include "SimState.h"
#include "TestScene.h"

#include <stdio.h>

#include <string>

namespace {

const DWORD kSceneLifetimeMs = 60000;

bool WriteReport(const std::wstring &path, const std::string &text)
{
    std::wstring beside = path + L".tmp";
    FILE *file = _wfopen(beside.c_str(), L"wb");
    if (!file)
        return false;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
    return MoveFileExW(beside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// Serves the window's messages until the handle is set, the window is
// gone or the time is up.
void WaitServingMessages(HANDLE handle, HWND window, DWORD ms)
{
    for (DWORD start = GetTickCount(); IsWindow(window);) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return;
        DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, ms - elapsed, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            return;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
}

int Scene(const std::wstring &report)
{
    HANDLE exitEvent = CreateEventW(nullptr, TRUE, FALSE, EXIT_EVENT_NAME);
    TestScene scene;
    if (!scene.ShowOnScreen(0))
        return 1;
    HWND window = scene.Window();
    DWORD processId = 0;
    DWORD threadId = GetWindowThreadProcessId(window, &processId);
    char text[128];
    snprintf(text, sizeof text, "%lu %lu %lu %lu %lu\n", HandleToULong(window), threadId, processId,
             static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
             static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    WriteReport(report, text);
    WaitServingMessages(exitEvent, window, kSceneLifetimeMs);
    CloseHandle(exitEvent);
    return 0;
}

// Closes the scene and waits (at most 10 s) until its program has ended.
int CloseScene()
{
    HWND scene = FindWindowW(L"FarctlScene", nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(scene, &processId);
    HANDLE process = scene ? OpenProcess(SYNCHRONIZE, FALSE, processId) : nullptr;
    if (!process)
        return 1;
    PostMessageW(scene, WM_CLOSE, 0, 0);
    bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended ? 0 : 1;
}

int WaitWindow(const wchar_t *className, const std::wstring &report)
{
    bool found = false;
    for (DWORD start = GetTickCount(); !found && GetTickCount() - start < 30000; Sleep(50)) {
        HWND front = GetForegroundWindow();
        wchar_t name[64] = {};
        found = front && GetClassNameW(front, name, 64) && lstrcmpW(name, className) == 0;
    }
    WriteReport(report, found ? "found" : "none");
    return 0;
}

int WindowText(const wchar_t *className, const std::wstring &report)
{
    HWND window = nullptr;
    wchar_t text[256] = {};
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(50)) {
        window = FindWindowW(className, nullptr);
        HWND child = window ? GetWindow(window, GW_CHILD) : nullptr;
        if (child && GetWindowTextW(child, text, 256) > 0)
            break;
    }
    char narrow[512] = "none";
    if (text[0])
        WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    WriteReport(report, narrow);
    return 0;
}

int Records(const std::wstring &report)
{
    std::string text;
    for (const simstate::Record &record : simstate::ReadRecords())
        text += std::string(record.kind.begin(), record.kind.end()) + " " +
                std::string(record.detail.begin(), record.detail.end()) + "\n";
    WriteReport(report, text);
    return 0;
}

int Run(const std::wstring &report, const wchar_t *program, const wchar_t *parameters)
{
    std::wstring line = std::wstring(L"\"") + program + L"\"";
    if (parameters) {
        line += L' ';
        line += parameters;
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    DWORD code = 0xFFFFFFFF;
    if (CreateProcessW(program, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       L"C:\\", &startup, &started)) {
        if (WaitForSingleObject(started.hProcess, 30000) == WAIT_OBJECT_0)
            GetExitCodeProcess(started.hProcess, &code);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    WriteReport(report, std::to_string(static_cast<int>(code)));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"scene" && argc == 3)
        return Scene(argv[2]);
    if (verb == L"close-scene" && argc == 2)
        return CloseScene();
    if (verb == L"wait-window" && argc == 4)
        return WaitWindow(argv[2], argv[3]);
    if (verb == L"window-text" && argc == 4)
        return WindowText(argv[2], argv[3]);
    if (verb == L"records" && argc == 3)
        return Records(argv[2]);
    if (verb == L"run" && (argc == 4 || argc == 5))
        return Run(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    fprintf(stderr, "usage: remote_probe scene|close-scene|wait-window|window-text|records|run ...\n");
    return 2;
}
