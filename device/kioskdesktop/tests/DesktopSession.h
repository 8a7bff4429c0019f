// A kiosk desktop running on the simulated device for a test: installs the
// program with a settings file, starts it, looks into its window and list
// from outside, and ends it.
#ifndef DESKTOP_SESSION_H
#define DESKTOP_SESSION_H

#include <windows.h>

#include "ListFromOutside.h"
#include "WaitFor.h"

#include <string>
#include <vector>


// Where the tests install things on the device.
extern const wchar_t DesktopFolder[];     // "\Program Files\Vistrel\"
extern const wchar_t DesktopProgram[];
extern const wchar_t TestAppProgram[];

// Settings file text from the parts that the tests vary.
std::string SettingsXml(const std::string &mainBody, const std::string &extra = "");
void WriteSettingsFile(const std::string &xml);
void InstallDesktop();
void InstallTestFile(const char *name, const wchar_t *devicePath);

struct DesktopProcess {
    PROCESS_INFORMATION Info = {};
    HWND Window = nullptr;
    HWND List = nullptr;

    bool Start();
    // Sends WM_CLOSE and waits for the process to end.
    void Stop();
    ~DesktopProcess();

    int ItemCount() const;
    std::wstring ItemText(int item) const;
    std::vector<std::wstring> ItemTexts() const;
    // LVIR_ICON or LVIR_LABEL rectangle of an item, in screen coordinates.
    RECT ItemRect(int item, int part) const;
    void SelectOnly(int item) const;
};

// Screen pixels as the device shows them (16 bits a pixel: compared with
// a tolerance).
COLORREF ScreenPixel(int x, int y);
bool NearColour(COLORREF a, COLORREF b);
// Whether the screen comes to show colour at x, y (painting is the last
// thing a window does, so the screen is polled).
bool ScreenShows(int x, int y, COLORREF colour);
// How many pixels of rect are near colour.
int CountColour(const RECT &rect, COLORREF colour);

void PressKeys(const std::vector<WORD> &keys);

// The lockdown client's window as the desktop sees it: class and title
// "MarivantClient"; records the messages it receives from WM_USER up.
struct ClientWindow {
    HWND Window = nullptr;
    std::vector<UINT> Messages;
    ClientWindow();
    ~ClientWindow();
};

int ScreenDpi();

// The client's admin-logon event, which the desktop sets to ask for the
// logon.
class AdminLogonEvent {
public:
    AdminLogonEvent();
    ~AdminLogonEvent();
    // Whether the desktop set it since the last look.
    bool Taken();

private:
    HANDLE event_;
};

#endif
