// The lockdown client running on the simulated device for a test: its
// settings written, the real program started as a device starts it, its
// log read, the device's state taken before and after, and its end.
#ifndef CLIENT_SESSION_H
#define CLIENT_SESSION_H

#include <windows.h>

#include "WaitFor.h"

#include <string>
#include <vector>


extern const wchar_t ClientProgram[];
extern const char TestAppPath[];   // an allowed program in the tests' settings

struct AppSpec {
    std::string Name;
    std::string Path;
    std::string Parameters;
    int AutoStart = 0;
    int Fullscreen = 0;
    int LaunchAtResume = 0;
    int TitlesAction = 0;
    std::vector<std::string> Titles;
};

struct ClientSettingsSpec {
    std::vector<AppSpec> Apps;
    int DisableKeypad = 1;
    std::vector<int> EnabledKeys;
    std::vector<std::string> Shortcuts;
    int PhoneEnable = 0, EnableCallButton = 0, EnableHangupButton = 0;
    int DisableActiveSync = 0, DisableAutorun = 0, EnableTaskbar = 0;
    // The device's default is 1; a kiosk of the tests holds no installer
    // unless a test asks for it.
    int DisableInstallation = 0;
    int AskUserToLaunch = 1;
    std::string AdminCode = "1234";   // the plain code; the file holds its hash
    int BeepOnTap = 1, ShowPressed = 1;
    int EnableLogging = 1;
};

std::string ClientSettingsXml(const ClientSettingsSpec &spec);
void WriteDeviceFile(const char *devicePath, const std::string &bytes);
bool DeviceFileExists(const char *devicePath);
void RemoveDeviceFile(const char *devicePath);
// The device log, "\marilog.txt", without its time stamps: one entry a line.
std::vector<std::string> ReadLogMessages();
void ClearLog();
// The lines of `log` that are one of `wanted`, in order.
std::vector<std::string> LinesAmong(const std::vector<std::string> &log,
                                    const std::vector<std::string> &wanted);
bool LogHas(const std::string &prefix);

// What the client may change on the device and must put back. The keys
// and the autorun handlers are probed: a key pressed that no hook drops, a
// hot-key registration of the call and hang-up keys, the handler files
// opened as another program would.
struct DeviceState {
    DWORD PolicyValue = 0;
    bool TaskbarVisible = false, TaskbarEnabled = false, TaskbarSubclassed = false,
         StartIconHidden = false, SipButtonVisible = false, StartMenuSubclassed = false,
         MarkerFile = false, ClientWindow = false, KioskDesktop = false, KeysDropped = false,
         PhoneKeysTaken = false;
    int AutorunHandlersHeld = 0;
    std::string Describe() const;
    bool operator==(const DeviceState &o) const { return Describe() == o.Describe(); }
};
DeviceState TakeDeviceState();
// A key that no kiosk enables, pressed as a person would: true when this
// program's own low-level hook did not see it within a second. That hook
// sees a key only after newer ones passed it on, so it is set, once per
// program, before any hook it is to see through.
void SetKeyProbe();
bool KeyDropped();
// The shell as it boots: taskbar, Start icon and input-panel button shown
// (a kiosk desktop left running by an earlier test hides them).
void ResetShell();
// The policy value as the device boots: the prompt on (0).
void ResetPolicyValue();

// Windows of other programs, as a test sees them.
HWND FindTopWindow(const wchar_t *className, const wchar_t *title = nullptr);
DWORD WindowProcess(HWND window);
// Ends every process of the program (file name) and waits for them.
void EndPrograms(const wchar_t *exeName);
// Starts a program installed on the device with its parameters.
HANDLE StartDeviceProgram(const wchar_t *path, const wchar_t *parameters);
// Runs the device control command (what the world does to the device,
// such as "wakeup") and waits for it; true when it ended with 0.
bool RunDevctl(const wchar_t *arguments);
// The window covers the whole screen from its corner.
bool CoversTheScreen(HWND window);

struct ClientProcess {
    PROCESS_INFORMATION Info = {};
    HWND Desktop = nullptr;

    // Starts the client with the command line; with waitForDesktop, until
    // the kiosk desktop is in front (the monitor thread runs from then on).
    bool Start(const wchar_t *commandLine = L"", bool waitForDesktop = true);
    // Whether the kiosk desktop's window is in front now (found again, as a
    // relaunch gives it a new one).
    bool DesktopInFront();
    bool Ended(DWORD ms);
    DWORD ExitCode() const;
    // Sets MV_EXIT_EVENT (as the remote ExitKioskMode does) and waits.
    bool Exit();
    // Ends whatever is left of the client and its desktop.
    void Kill();
    ~ClientProcess();
};

// The client's window does not answer while its launch of the kiosk desktop
// goes on (the launch runs on the window's thread).
bool ClientLaunchUnderWay();

// Sets one of the client's named events.
void SetNamedEvent(const wchar_t *name);
// Has the monitor run one whole policing pass from now (it takes up the
// window-change event, then takes it up again after that pass); false when
// it did not within ms each time.
bool WaitForPolicingPass(DWORD ms = 5000);
// Sends the admin code hand-over as preflow does; true when the client's
// window took it and answered 0.
bool SendAdminCode(const void *data, DWORD size);
std::string HashText(const std::string &code);

#endif
