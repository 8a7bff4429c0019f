#include "DesktopSession.h"
#include <ce/shell.h>
#include "ListFromOutside.h"

#include <commctrl.h>
#include <stdio.h>
#include <string>

const wchar_t DesktopFolder[] = L"C:\\Program Files\\Vistrel\\";
const wchar_t DesktopProgram[] = L"C:\\Program Files\\Vistrel\\Vistrel.exe";
const wchar_t TestAppProgram[] = L"C:\\Program Files\\VistrelTest\\vistrelapp.exe";

// A file of the Linux build as Wine sees it: on Z:.
static std::wstring BuiltFile(const char *unixPath)
{
    std::wstring path = L"Z:";
    for (const char *p = unixPath; *p; ++p)
        path += *p == '/' ? L'\\' : wchar_t(*p);
    return path;
}

static void CopyBuilt(const char *unixPath, const std::wstring &to)
{
    CreateDirectoryW(to.substr(0, to.rfind(L'\\')).c_str(), nullptr);
    CopyFileW(BuiltFile(unixPath).c_str(), to.c_str(), FALSE);
}

void InstallDesktop()
{
    // The device's DLLs, which a device program finds in "\windows".
    CopyBuilt(COREDLL_BUILT, L"C:\\windows\\coredll.dll");
    CopyBuilt(AYGSHELL_BUILT, L"C:\\windows\\aygshell.dll");
    std::wstring folder = DesktopFolder;
    CopyBuilt(VISTREL_BUILT, folder + L"Vistrel.exe");
    CreateDirectoryW((folder + L"customicons").c_str(), nullptr);
    CopyBuilt(TEST_APP_BUILT, TestAppProgram);
}

void InstallTestFile(const char *name, const wchar_t *devicePath)
{
    std::string source = std::string(TEST_DATA_DIR) + "/" + name;
    CopyBuilt(source.c_str(), devicePath);
}

std::string SettingsXml(const std::string &mainBody, const std::string &extra)
{
    return "<Meta version=\"1\" />\n<Main>\n" + mainBody + "</Main>\n" + extra;
}

void WriteSettingsFile(const std::string &xml)
{
    FILE *file = fopen("C:\\windows\\wddevice.cfg", "wb");
    if (!file)
        return;
    fwrite(xml.data(), 1, xml.size(), file);
    fclose(file);
}

bool DesktopProcess::Start()
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = std::wstring(L"\"") + DesktopProgram + L"\"";
    if (!CreateProcessW(DesktopProgram, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        L"C:\\", &startup, &Info))
        return false;
    bool up = WaitFor([&] {
        Window = FindWindowW(L"VISTREL", nullptr);
        List = Window ? FindWindowExW(Window, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
        return List != nullptr;
    }, 10000);
    // The reload that the window queues to itself at creation is done
    // once the program waits for input with nothing queued.
    if (up)
        WaitForInputIdle(Info.hProcess, 5000);
    return up;
}

void DesktopProcess::Stop()
{
    if (!Info.hProcess)
        return;
    if (Window)
        PostMessageW(Window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(Info.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(Info.hProcess, 1);
    CloseHandle(Info.hProcess);
    CloseHandle(Info.hThread);
    Info = {};
    Window = List = nullptr;
    // The desktop hides the shell's Start icon and input-panel button; the
    // client gives them back when the kiosk ends, so without one the test
    // does, for the tests that use the device after it.
    if (HWND taskbar = FindWindowW(L"HHTaskBar", nullptr))
        SHFullScreen(taskbar, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON | SHFS_SHOWSIPBUTTON);
}

DesktopProcess::~DesktopProcess()
{
    Stop();
}

int DesktopProcess::ItemCount() const
{
    return static_cast<int>(SendMessageW(List, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring DesktopProcess::ItemText(int item) const
{
    return ListItemText(Info.hProcess, List, item);
}

std::vector<std::wstring> DesktopProcess::ItemTexts() const
{
    std::vector<std::wstring> texts;
    for (int i = 0, n = ItemCount(); i < n; ++i)
        texts.push_back(ItemText(i));
    return texts;
}

RECT DesktopProcess::ItemRect(int item, int part) const
{
    return ListItemRect(Info.hProcess, List, item, part);
}

void DesktopProcess::SelectOnly(int item) const
{
    ListSelectOnly(Info.hProcess, List, item);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

bool NearColour(COLORREF a, COLORREF b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d < -12 || d > 12)
            return false;
    }
    return true;
}

bool ScreenShows(int x, int y, COLORREF colour)
{
    return WaitFor([&] { return NearColour(colour, ScreenPixel(x, y)); }, 3000);
}

int CountColour(const RECT &rect, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += NearColour(GetPixel(screen, x, y), colour);
    ReleaseDC(nullptr, screen);
    return count;
}

void PressKeys(const std::vector<WORD> &keys)
{
    std::vector<INPUT> input;
    for (WORD key : keys) {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        input.push_back(down);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        INPUT up = {};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(up);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

static LRESULT CALLBACK ClientWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto *client = reinterpret_cast<ClientWindow *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (client && msg >= WM_USER)
        client->Messages.push_back(msg);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

ClientWindow::ClientWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ClientWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MarivantClient";
    RegisterClassW(&wc);
    Window = CreateWindowExW(0, L"MarivantClient", L"MarivantClient", WS_POPUP, 0, 0, 1, 1,
                             nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ClientWindow::~ClientWindow()
{
    DestroyWindow(Window);
}

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

AdminLogonEvent::AdminLogonEvent()
    : event_(CreateEventW(nullptr, TRUE, FALSE, L"MV_ADMINLOGON_EVENT"))
{
}

AdminLogonEvent::~AdminLogonEvent()
{
    CloseHandle(event_);
}

bool AdminLogonEvent::Taken()
{
    bool set = WaitForSingleObject(event_, 0) == WAIT_OBJECT_0;
    ResetEvent(event_);
    return set;
}
