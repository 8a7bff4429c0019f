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
//   remote_probe front-title REPORT     the title of the window in front,
//                                       "none" when there is none
//   remote_probe texts CAPTION REPORT   the texts of the children of the
//                                       window of that caption, a line
//                                       each, left open; "none" if none
//   remote_probe records REPORT         what the device recorded, a line
//                                       "kind detail" each
//   remote_probe run REPORT PROGRAM [PARAMETERS]   runs a device program,
//                                       REPORT holds its exit code
//   remote_probe state REPORT           the device's state, a line "what
//                                       <tab> its value" each: every file
//                                       and folder of its C: (size and
//                                       time), every registry value, the
//                                       processes by name and the shell's
//                                       windows as the client leaves them
//   remote_probe full-screen CLASS REPORT   "covers" once the window of
//                                       that class is in front and covers
//                                       the screen, "none" after 30 s
//   remote_probe icons REPORT           the texts of the kiosk desktop's
//                                       icons, a line each, once it is in
//                                       front and uncovered: "none" after
//                                       30 s
//   remote_probe tap-icon TEXT REPORT   taps the icon of that text on the
//                                       kiosk desktop in front until what
//                                       it starts takes the front: "tapped",
//                                       "none: " and what was there when
//                                       it did not
//   remote_probe tap-control CAPTION ID REPORT   taps the control of the
//                                       window of that caption once both
//                                       show and the window is in front:
//                                       "tapped", "none" after 30 s
//   remote_probe keypad DIGITS REPORT   types the digits on the admin
//                                       logon's keypad, a tap each; REPORT
//                                       holds what its code box then shows
//   remote_probe close CLASS REPORT     closes the window of that class as
//                                       its close button would: "closed"
//                                       once it is gone, "open" after 10 s
//   remote_probe as-booted REPORT       the device's shell as a boot leaves
//                                       it, whatever an earlier kiosk left:
//                                       the client and the kiosk desktop
//                                       ended, the taskbar, Start icon and
//                                       input-panel button shown, the
//                                       policy value back at its prompt;
//                                       REPORT holds the shell's state
//   remote_probe end PROGRAM REPORT     ends every process of the program
//                                       (file name): "ended"
#include <windows.h>

#include "ClientSession.h"
#include "Finger.h"
#include "KioskMessages.h"
#include "ListFromOutside.h"
#include "SimState.h"
#include "TestScene.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <tlhelp32.h>

#include <map>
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

int FullScreen(const wchar_t *className, const std::wstring &report)
{
    const bool covers = WaitFor([&] {
        HWND window = FindWindowW(className, nullptr);
        return window && GetForegroundWindow() == window && CoversTheScreen(window);
    }, 30000);
    WriteReport(report, covers ? "covers" : "none");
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

std::string Utf8(const std::wstring &text)
{
    char narrow[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    return narrow;
}

int FrontTitle(const std::wstring &report)
{
    HWND front = GetForegroundWindow();
    wchar_t title[256] = {};
    if (front)
        GetWindowTextW(front, title, 256);
    WriteReport(report, front ? Utf8(title) : "none");
    return 0;
}

int Texts(const wchar_t *caption, const std::wstring &report)
{
    HWND window = FindWindowW(nullptr, caption);
    std::string texts = window ? "" : "none";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        if (GetWindowTextW(child, text, 512) > 0)
            texts += Utf8(text) + "\n";
    }
    WriteReport(report, texts);
    return 0;
}

typedef std::map<std::string, std::string> StateLines;

// Every file and folder under the device path, the report being written
// passed over.
void AddFiles(const std::wstring &folder, const std::wstring &report, StateLines &state)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((L"C:" + folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (_wcsnicmp(path.c_str(), report.c_str(), report.size()) == 0)
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            state["folder " + Utf8(path)] = "";
            AddFiles(path, report, state);
        } else {
            char value[64];
            snprintf(value, sizeof value, "%lu bytes, written %lu:%lu", found.nFileSizeLow,
                     found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime);
            state["file " + Utf8(path)] = value;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void AddRegistry(HKEY root, const std::wstring &path, StateLines &state)
{
    HKEY key;
    if (RegOpenKeyExW(root, path.empty() ? nullptr : path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    const std::string prefix = std::string("registry ") + (root == HKEY_LOCAL_MACHINE ? "HKLM" : "HKCU")
                               + (path.empty() ? "" : "\\" + Utf8(path)) + " : ";
    state[prefix] = "";
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        DWORD nameSize = 16384, type = 0, size = 0;
        if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        std::string data(size, '\0');
        nameSize = 16384;
        RegEnumValueW(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE *>(&data[0]),
                      &size);
        std::string hex = std::to_string(type) + ":" + std::to_string(size) + ":";
        for (size_t b = 0; b < size && b < 256; ++b) {
            char pair[3];
            snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(data[b]));
            hex += pair;
        }
        state[prefix + Utf8(name)] = hex;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameSize = 256;
        if (RegEnumKeyExW(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        AddRegistry(root, path.empty() ? name : path + L"\\" + name, state);
    }
    RegCloseKey(key);
}

int State(const std::wstring &report)
{
    StateLines state;
    AddFiles(L"", report[0] == L'\\' ? report : L"\\" + report, state);
    AddRegistry(HKEY_LOCAL_MACHINE, L"", state);
    AddRegistry(HKEY_CURRENT_USER, L"", state);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    std::map<std::string, int> processes;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != GetCurrentProcessId())
            ++processes[Utf8(entry.szExeFile)];
    CloseHandle(snapshot);
    for (const auto &process : processes)
        state["process " + process.first] = std::to_string(process.second) + " running";
    // The key probe may miss its key on a loaded machine: of two looks
    // that differ, a third decides.
    std::string shell = TakeDeviceState().Describe();
    const std::string second = TakeDeviceState().Describe();
    if (second != shell) {
        const std::string third = TakeDeviceState().Describe();
        shell = third == second ? second : shell;
    }
    state["shell"] = shell;
    std::string text;
    for (const auto &line : state)
        text += line.first + "\t" + line.second + "\n";
    WriteReport(report, text);
    return 0;
}

// The window lies under the finger at its middle: nothing covers it there.
bool Uncovered(HWND window)
{
    RECT r;
    return GetWindowRect(window, &r) &&
           WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}) == window;
}

// Calls look(process, list, count) on the kiosk desktop's icon list once the
// desktop is in front and its list uncovered, until it returns true or 30 s
// pass.
template <typename Look>
bool LookAtIcons(Look look)
{
    bool done = false;
    for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 30000; Sleep(50)) {
        HWND desktop = FindWindowW(DESKTOP_WINDOW_CLASS, nullptr);
        HWND list = desktop ? FindWindowExW(desktop, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
        if (!list || GetForegroundWindow() != desktop || !Uncovered(list))
            continue;
        DWORD processId = 0;
        GetWindowThreadProcessId(list, &processId);
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                     FALSE, processId);
        if (!process)
            continue;
        done = look(process, list, static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)));
        CloseHandle(process);
    }
    return done;
}

int Icons(const std::wstring &report)
{
    std::string texts;
    const bool seen = LookAtIcons([&](HANDLE process, HWND list, int count) {
        for (int item = 0; item < count; ++item)
            texts += Utf8(ListItemText(process, list, item)) + "\n";
        return count > 0;
    });
    WriteReport(report, seen ? texts : "none");
    return 0;
}

// "class \"title\"" of a window, for a report that says what was there.
std::string WindowName(HWND window)
{
    if (!window)
        return "nothing";
    wchar_t name[64] = {}, title[64] = {};
    GetClassNameW(window, name, 64);
    InternalGetWindowText(window, title, 64);
    return Utf8(name) + " \"" + Utf8(title) + "\"";
}

// A tap on an icon gives the front to what it starts (the program, the
// admin logon); one that the desktop did not take (its list rebuilt by a
// reload meanwhile) is tapped again, only while the desktop is in front.
// "none" says what was under the finger and in front at the last tap.
int TapIcon(const wchar_t *text, const std::wstring &report)
{
    bool tapped = false;
    std::string why = "no icon of that text on a desktop in front";
    for (int attempt = 0; attempt < 5 && !tapped; ++attempt) {
        HWND list = nullptr;
        POINT at = {};
        LookAtIcons([&](HANDLE process, HWND icons, int count) {
            for (int item = 0; item < count && !list; ++item) {
                if (ListItemText(process, icons, item) != text)
                    continue;
                const RECT icon = ListItemRect(process, icons, item, LVIR_ICON);
                at = {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
                list = icons;
            }
            return true;
        });
        if (!list)
            break;
        const HWND desktop = GetParent(list);
        const bool underFinger = TapWhenUnderFinger(list, at);
        tapped = WaitFor([&] { return GetForegroundWindow() != desktop; }, 5000);
        why = "under the finger " + WindowName(WindowFromPoint(at)) +
              (underFinger ? "" : " (not the list)") + ", in front " +
              WindowName(GetForegroundWindow()) + ", shown from the top:";
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w))
                why += " " + WindowName(w) + ";";
    }
    WriteReport(report, tapped ? "tapped" : "none: " + why);
    return 0;
}

// The window of that caption in front with the control on show.
HWND ControlInFront(const wchar_t *caption, int id, DWORD ms)
{
    HWND control = nullptr;
    WaitFor([&] {
        HWND window = FindWindowW(nullptr, caption);
        control = window ? GetDlgItem(window, id) : nullptr;
        return control && IsWindowVisible(control) && TakesInput(window);
    }, ms);
    HWND window = GetAncestor(control, GA_ROOT);
    return control && HeldSteadily([&] { return HoldsTheFocus(window); }, ms) ? control : nullptr;
}

int TapControl(const wchar_t *caption, int id, const std::wstring &report)
{
    HWND control = ControlInFront(caption, id, 30000);
    WriteReport(report, control && TapControlInFront(control) ? "tapped" : "none");
    return 0;
}

// Each digit's key is tapped once the code box took the one before.
int Keypad(const wchar_t *digits, const std::wstring &report)
{
    const wchar_t caption[] = L"Admin Logon";
    const int kDigitZero = 1003, kCodeBox = 1020;
    HWND dialog = GetParent(ControlInFront(caption, kDigitZero, 30000));
    wchar_t typed[64] = {};
    for (const wchar_t *d = digits; dialog && *d >= L'0' && *d <= L'9'; ++d) {
        const size_t before = GetDlgItemTextW(dialog, kCodeBox, typed, 64);
        TapControlInFront(GetDlgItem(dialog, kDigitZero + (*d - L'0')));
        WaitFor([&] { return GetDlgItemTextW(dialog, kCodeBox, typed, 64) != before; }, 5000);
    }
    WriteReport(report, dialog ? Utf8(typed) : "none");
    return 0;
}

int Close(const wchar_t *className, const std::wstring &report)
{
    HWND window = FindWindowW(className, nullptr);
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    WriteReport(report, WaitFor([&] { return !IsWindow(window); }, 10000) ? "closed" : "open");
    return 0;
}

int AsBooted(const std::wstring &report)
{
    EndPrograms(L"MarivantClient.exe");
    EndPrograms(L"Vistrel.exe");
    ResetShell();
    ResetPolicyValue();
    WriteReport(report, TakeDeviceState().Describe());
    return 0;
}

int End(const wchar_t *program, const std::wstring &report)
{
    EndPrograms(program);
    WriteReport(report, "ended");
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
    if (verb == L"front-title" && argc == 3)
        return FrontTitle(argv[2]);
    if (verb == L"texts" && argc == 4)
        return Texts(argv[2], argv[3]);
    if (verb == L"records" && argc == 3)
        return Records(argv[2]);
    if (verb == L"run" && (argc == 4 || argc == 5))
        return Run(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
    if (verb == L"state" && argc == 3)
        return State(argv[2]);
    if (verb == L"full-screen" && argc == 4)
        return FullScreen(argv[2], argv[3]);
    if (verb == L"icons" && argc == 3)
        return Icons(argv[2]);
    if (verb == L"tap-icon" && argc == 4)
        return TapIcon(argv[2], argv[3]);
    if (verb == L"tap-control" && argc == 5)
        return TapControl(argv[2], _wtoi(argv[3]), argv[4]);
    if (verb == L"keypad" && argc == 4)
        return Keypad(argv[2], argv[3]);
    if (verb == L"close" && argc == 4)
        return Close(argv[2], argv[3]);
    if (verb == L"as-booted" && argc == 3)
        return AsBooted(argv[2]);
    if (verb == L"end" && argc == 4)
        return End(argv[2], argv[3]);
    fprintf(stderr, "usage: remote_probe scene|close-scene|wait-window|window-text|front-title|texts|records|run|state|"
                    "full-screen|icons|tap-icon|tap-control|keypad|close|as-booted|end ...\n");
    return 2;
}
