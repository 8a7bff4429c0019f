#include "ClientSession.h"

#include "AdminCode.h"

#include <tlhelp32.h>

#include <stdio.h>
#include <stdlib.h>

const wchar_t ClientProgram[] = L"C:\\Program Files\\Marivant\\MarivantClient.exe";
const char TestAppPath[] = "\\Program Files\\TestApp\\testapp.exe";

static std::string DeviceFile(const char *devicePath)
{
    return std::string("C:") + devicePath;
}

std::string HashText(const std::string &code)
{
    char text[16];
    snprintf(text, sizeof text, "%u", HashString(code.c_str()));
    return text;
}

static std::string Attr(const char *name, const std::string &value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

static std::string Attr(const char *name, int value)
{
    return Attr(name, std::to_string(value));
}

static std::string ApplicationXml(const AppSpec &app)
{
    std::string xml = "    <Application" + Attr("Name", app.Name) + Attr("Path", app.Path) +
                      Attr("Parameters", app.Parameters) + Attr("IconPath", "") +
                      Attr("AutoStart", app.AutoStart) + Attr("HideIcon", 0) +
                      Attr("Fullscreen", app.Fullscreen) +
                      Attr("LaunchAtResume", app.LaunchAtResume) +
                      Attr("BringToFrontOnTap", 1) + ">\n      <TitlesHandling" +
                      Attr("Action", app.TitlesAction) + ">\n";
    for (const std::string &title : app.Titles)
        xml += "        <Title" + Attr("Text", title) + " />\n";
    return xml + "      </TitlesHandling>\n    </Application>\n";
}

std::string ClientSettingsXml(const ClientSettingsSpec &spec)
{
    std::string xml = "<?xml version=\"1.0\" ?>\n<Meta version=\"1\" />\n<Main>\n  <Applications>\n";
    for (const AppSpec &app : spec.Apps)
        xml += ApplicationXml(app);
    xml += "  </Applications>\n  <Title Text=\"Client Test\" color=\"16777215\" />\n"
           "  <TaskManager Show=\"0\" />\n  <BatteryIndicator Show=\"0\" />\n"
           "  <Time Show=\"0\" />\n  <WiFiSignalStatus Show=\"0\" />\n</Main>\n";
    xml += "<PhoneSupport" + Attr("Enable", spec.PhoneEnable) +
           Attr("EnableCallButton", spec.EnableCallButton) +
           Attr("EnableHangupButton", spec.EnableHangupButton) + " />\n";
    xml += "<AdminInfo" + Attr("AdminCode", HashText(spec.AdminCode)) +
           Attr("BeepOnTap", spec.BeepOnTap) +
           Attr("ShowButtonPressedStateOnTap", spec.ShowPressed) +
           Attr("ShowUnlockIconOnMainScreen", 1) + " />\n";
    xml += "<MiscInfo" + Attr("DisableActiveSync", spec.DisableActiveSync) +
           Attr("DisableAutorun", spec.DisableAutorun) +
           Attr("DisableInstallation", spec.DisableInstallation) +
           Attr("ShowTaskbar", 0) + Attr("EnableTaskbar", spec.EnableTaskbar) +
           Attr("AskUserToLaunchMarivant", spec.AskUserToLaunch) + " />\n";
    xml += "<LogInfo" + Attr("EnableLogging", spec.EnableLogging) + " />\n";
    xml += "<KeypadInfo" + Attr("DisableKeypad", spec.DisableKeypad) + ">\n  <EnabledKeys>\n";
    for (int key : spec.EnabledKeys)
        xml += "    <Key" + Attr("VKCode", key) + " />\n";
    xml += "  </EnabledKeys>\n  <Shortcuts>\n";
    for (const std::string &s : spec.Shortcuts)
        xml += "    <shortcutitem" + Attr("value", s) + " />\n";
    return xml + "  </Shortcuts>\n</KeypadInfo>\n";
}

void WriteDeviceFile(const char *devicePath, const std::string &bytes)
{
    FILE *file = fopen(DeviceFile(devicePath).c_str(), "wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

bool DeviceFileExists(const char *devicePath)
{
    return GetFileAttributesA(DeviceFile(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveDeviceFile(const char *devicePath)
{
    DeleteFileA(DeviceFile(devicePath).c_str());
}

std::vector<std::string> ReadLogMessages()
{
    std::vector<std::string> lines;
    FILE *file = fopen("C:\\marilog.txt", "rb");
    if (!file)
        return lines;
    char line[2048];
    while (fgets(line, sizeof line, file)) {
        std::string text = line;
        // "[dd:mm:yyyy hh:mm:ss:ms] " before each message.
        size_t stamp = text[0] == '[' ? text.find("] ") : std::string::npos;
        if (stamp != std::string::npos)
            text = text.substr(stamp + 2);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        lines.push_back(text);
    }
    fclose(file);
    return lines;
}

void ClearLog()
{
    DeleteFileW(L"C:\\marilog.txt");
}

std::vector<std::string> LinesAmong(const std::vector<std::string> &log,
                                    const std::vector<std::string> &wanted)
{
    std::vector<std::string> found;
    for (const std::string &line : log)
        for (const std::string &w : wanted)
            if (line == w)
                found.push_back(line);
    return found;
}

bool LogHas(const std::string &prefix)
{
    for (const std::string &line : ReadLogMessages())
        if (line.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

static DWORD ReadPolicy()
{
    DWORD value = 0xFFFFFFFF, size = sizeof value;
    RegGetValueW(HKEY_LOCAL_MACHINE, L"Security\\Policies\\Policies", L"0000101a",
                 RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

void ResetPolicyValue()
{
    DWORD prompt = 0;
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Security\\Policies\\Policies", L"0000101a", REG_DWORD,
                    &prompt, sizeof prompt);
}

// The layer's remote subclass marks the window it serves with the window
// of the subclassing process that runs its procedure.
static bool Subclassed(HWND window)
{
    return window && IsWindow(static_cast<HWND>(GetPropW(window, L"CeRemoteProxy")));
}

// The probe's key: one that no kiosk enables.
static const BYTE ProbeKey = VK_F24;
static volatile LONG g_probeKeysSeen;
static DWORD g_keyProbeThread;

static LRESULT CALLBACK KeyProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    if (code == HC_ACTION && key->vkCode == ProbeKey && !(key->flags & LLKHF_UP))
        InterlockedIncrement(&g_probeKeysSeen);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

static DWORD WINAPI KeyProbeThread(LPVOID ready)
{
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyProbeHook, GetModuleHandleW(nullptr), 0);
    SetEvent(static_cast<HANDLE>(ready));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    if (hook)
        UnhookWindowsHookEx(hook);
    return 0;
}

void SetKeyProbe()
{
    if (g_keyProbeThread)
        return;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, KeyProbeThread, ready, 0, &g_keyProbeThread);
    if (thread) {
        WaitForSingleObject(ready, 5000);
        CloseHandle(thread);
    }
    CloseHandle(ready);
}

bool KeyDropped()
{
    SetKeyProbe();
    LONG before = g_probeKeysSeen;
    INPUT input[2] = {};
    for (INPUT &i : input) {
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = ProbeKey;
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    return !WaitFor([&] { return g_probeKeysSeen != before; }, 1000);
}

// The call or hang-up key registered as a hot key by someone else.
static bool PhoneKeyTaken()
{
    for (UINT key : {VK_F3, VK_F4}) {
        if (!RegisterHotKey(nullptr, 0x7000 + key, 0, key))
            return true;
        UnregisterHotKey(nullptr, 0x7000 + key);
    }
    return false;
}

static int AutorunHandlersHeld()
{
    int held = 0;
    for (const wchar_t *path :
         {L"C:\\windows\\Autorun.exe", L"C:\\windows\\Autorun\\CF Card\\Autorun.exe",
          L"C:\\windows\\Autorun\\Storage Card\\Autorun.exe"}) {
        HANDLE file = CreateFileW(path, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            ++held;
    }
    return held;
}

DeviceState TakeDeviceState()
{
    DeviceState s;
    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    HWND sipButton = FindWindowW(L"MS_SIPBUTTON", nullptr);
    s.PolicyValue = ReadPolicy();
    s.TaskbarVisible = taskbar && IsWindowVisible(taskbar);
    s.TaskbarEnabled = taskbar && IsWindowEnabled(taskbar);
    s.TaskbarSubclassed = Subclassed(taskbar);
    s.StartIconHidden = taskbar && GetPropW(taskbar, L"StartIconHidden") != nullptr;
    s.SipButtonVisible = sipButton && IsWindowVisible(sipButton);
    s.StartMenuSubclassed = Subclassed(FindWindowW(L"MSSTARTMENU", L"Start"));
    s.MarkerFile = DeviceFileExists("\\windows\\mvcleanexit.txt");
    s.ClientWindow = FindWindowW(L"MarivantClient", L"MarivantClient") != nullptr;
    s.KioskDesktop = FindWindowW(L"VISTREL", nullptr) != nullptr;
    s.KeysDropped = KeyDropped();
    s.PhoneKeysTaken = PhoneKeyTaken();
    s.AutorunHandlersHeld = AutorunHandlersHeld();
    return s;
}

std::string DeviceState::Describe() const
{
    char text[512];
    snprintf(text, sizeof text,
             "policy=%lu taskbar visible=%d enabled=%d subclassed=%d start icon hidden=%d "
             "sip button visible=%d start menu subclassed=%d marker=%d client window=%d "
             "kiosk desktop=%d keys dropped=%d phone keys taken=%d autorun handlers held=%d",
             PolicyValue, TaskbarVisible, TaskbarEnabled, TaskbarSubclassed, StartIconHidden,
             SipButtonVisible, StartMenuSubclassed, MarkerFile, ClientWindow, KioskDesktop,
             KeysDropped, PhoneKeysTaken, AutorunHandlersHeld);
    return text;
}

void ResetShell()
{
    HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
    if (taskbar) {
        EnableWindow(taskbar, TRUE);
        ShowWindow(taskbar, SW_SHOWNA);
        RemovePropW(taskbar, L"StartIconHidden");
        InvalidateRect(taskbar, nullptr, TRUE);
    }
    HWND sipButton = FindWindowW(L"MS_SIPBUTTON", nullptr);
    if (sipButton)
        ShowWindow(sipButton, SW_SHOWNA);
}

HWND FindTopWindow(const wchar_t *className, const wchar_t *title)
{
    return FindWindowW(className, title);
}

DWORD WindowProcess(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

void EndPrograms(const wchar_t *exeName)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, exeName) != 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (process) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

HANDLE StartDeviceProgram(const wchar_t *path, const wchar_t *parameters)
{
    std::wstring line = std::wstring(L"\"") + path + L"\"";
    if (parameters && *parameters)
        line += std::wstring(L" ") + parameters;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(path, &line[0], nullptr, nullptr, FALSE, 0, nullptr, L"C:\\", &startup,
                        &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

// The command runs from the build (MV_BUILD_DIR, a path of the machine that
// runs Wine), not from the device.
bool RunDevctl(const wchar_t *arguments)
{
    const char *build = getenv("MV_BUILD_DIR");
    if (!build)
        return false;
    std::string narrow = std::string("Z:") + build + "/bin/devctl.exe";
    std::wstring path(narrow.begin(), narrow.end());
    HANDLE process = StartDeviceProgram(path.c_str(), arguments);
    DWORD code = 1;
    bool ended = process && WaitForSingleObject(process, 20000) == WAIT_OBJECT_0 &&
                 GetExitCodeProcess(process, &code);
    if (process)
        CloseHandle(process);
    return ended && code == 0;
}

bool CoversTheScreen(HWND window)
{
    RECT r;
    return window && GetWindowRect(window, &r) && r.left == 0 && r.top == 0 &&
           r.right == GetSystemMetrics(SM_CXSCREEN) && r.bottom == GetSystemMetrics(SM_CYSCREEN);
}

bool ClientProcess::Start(const wchar_t *commandLine, bool waitForDesktop)
{
    SetKeyProbe();
    std::wstring line = std::wstring(L"\"") + ClientProgram + L"\"";
    if (*commandLine)
        line += std::wstring(L" ") + commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(ClientProgram, &line[0], nullptr, nullptr, FALSE, 0, nullptr, L"C:\\",
                        &startup, &Info))
        return false;
    if (!waitForDesktop)
        return true;
    return WaitFor([&] { return DesktopInFront(); }, 20000);
}

bool ClientProcess::DesktopInFront()
{
    Desktop = FindTopWindow(L"VISTREL");
    return Desktop && GetForegroundWindow() == Desktop;
}

bool ClientProcess::Ended(DWORD ms)
{
    return !Info.hProcess || WaitForSingleObject(Info.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD ClientProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(Info.hProcess, &code);
    return code;
}

void SetNamedEvent(const wchar_t *name)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, name);
    SetEvent(event);
    CloseHandle(event);
}

bool WaitForPolicingPass(DWORD ms)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, L"MV_WINDOW_CHANGE_EVENT");
    bool passed = event != nullptr;
    for (int taken = 0; taken < 2 && passed; ++taken) {
        SetEvent(event);
        passed = WaitFor([&] { return WaitForSingleObject(event, 0) == WAIT_TIMEOUT; }, ms);
    }
    if (event)
        CloseHandle(event);
    return passed;
}

bool ClientProcess::Exit()
{
    SetNamedEvent(L"MV_EXIT_EVENT");
    return Ended(10000);
}

bool ClientLaunchUnderWay()
{
    HWND clientWindow = FindTopWindow(L"MarivantClient", L"MarivantClient");
    DWORD_PTR unused = 0;
    return clientWindow &&
           !SendMessageTimeoutW(clientWindow, WM_NULL, 0, 0, SMTO_NORMAL, 300, &unused);
}

void ClientProcess::Kill()
{
    if (Info.hProcess) {
        if (!Ended(0)) {
            SetNamedEvent(L"MV_EXIT_EVENT");
            if (!Ended(5000))
                TerminateProcess(Info.hProcess, 1);
        }
        CloseHandle(Info.hProcess);
        CloseHandle(Info.hThread);
        Info = {};
    }
    EndPrograms(L"MarivantClient.exe");
    EndPrograms(L"Vistrel.exe");
}

ClientProcess::~ClientProcess()
{
    Kill();
}

bool SendAdminCode(const void *data, DWORD size)
{
    HWND client = FindWindowW(L"MarivantClient", L"MarivantClient");
    COPYDATASTRUCT copy = {0, size, const_cast<void *>(data)};
    DWORD_PTR result = 1;
    return client &&
           SendMessageTimeoutW(client, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy),
                               SMTO_NORMAL, 10000, &result) &&
           result == 0;
}
