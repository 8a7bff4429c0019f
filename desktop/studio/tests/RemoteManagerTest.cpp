// The Remote Manager in the test's own process, connected through the RAPI
// link to the device: its connection and statuses, the files it copies and
// fetches, the operations with their messages, and a device that goes away.
// What landed on the device is read from its C: directly (MV_DEVICE_ROOT);
// what ran there is seen by the probe that the remote library's tests use.
#include <winsock2.h>

#include "DeviceController.h"
#include "DeviceProbe.h"
#include "FarctlInvoke.h"
#include "LinkRelay.h"
#include "LinkSession.h"
#include "ModalScript.h"
#include "StudioProcess.h"
#include "StudioResources.h"
#include "TestSupport.h"
#include "WendriftApp.h"

#include "ForegroundWindowInfo.h"
#include "SettingsFile.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char kAppCaption[] = "remote_manager_test";
const wchar_t kCleanExitMarker[] = L"\\windows\\mvcleanexit.txt";
const int kOperations[] = {IDC_DEVICE_CONFIG, IDC_RESET_DEVICE, IDC_CAPTURE_SCREEN,
                           IDC_REMOTE_WINDOW, IDC_VIEW_LOG,     IDC_DELETE_LOG};
const char kRapiFailureHelp[] =
    "Unable to perform operation. The reason can be one of the following:\n\n"
    "1. Device is not connected or ActiveSync is not running.\n"
    "Suggestion: Start ActiveSync on PC and connect the device.\n\n"
    "2. Operation failed due to higher RAPI Security level.\n"
    "Suggestion: Click on Device Config button to disable RAPI security. You can revert the "
    "setting later.";

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// A device file seen through the device's C:; empty when it is not there.
std::string OnDevice(const wchar_t* devicePath)
{
    std::string bytes;
    return ReadLocalFile(DeviceRootPath(devicePath), bytes) ? bytes : std::string();
}

bool ExistsOnDevice(const wchar_t* devicePath)
{
    return GetFileAttributesW(DeviceRootPath(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void PutOnDevice(const wchar_t* devicePath, const std::string& bytes)
{
    WriteFileBytes(Narrow(DeviceRootPath(devicePath)), bytes);
}

// The device's screen size, as the test was told it.
SIZE DeviceScreen()
{
    SIZE size = {};
    const char* text = getenv("MV_RAPI_DEVICE_SIZE");
    if (text)
        sscanf(text, "%ldx%ld", &size.cx, &size.cy);
    return size;
}

// The threads of this process.
std::set<DWORD> OwnThreads()
{
    std::set<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            threads.insert(entry.th32ThreadID);
    CloseHandle(snapshot);
    return threads;
}

std::vector<std::string>* s_statuses;

// Every text that the status box is given, in order.
LRESULT CALLBACK RecordStatus(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SETTEXT && s_statuses
        && GetDlgCtrlID(sent->hwnd) == IDC_REMOTE_STATUS)
        s_statuses->push_back(reinterpret_cast<const char*>(sent->lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class RemoteManager : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LoadStudioControlClasses();
        ASSERT_TRUE(PutProbeOnDevice(PROBE_BUILT));
    }

    void SetUp() override
    {
        s_statuses = &m_statuses;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordStatus, nullptr, GetCurrentThreadId());
        m_port = ServicePort();
    }

    void TearDown() override
    {
        m_dialog.reset();
        UnhookWindowsHookEx(m_hook);
        s_statuses = nullptr;
        SetServicePort(m_port);
    }

    void Open()
    {
        m_statuses.clear();
        m_dialog = std::make_unique<CDeviceController>();
        ASSERT_TRUE(m_dialog->Create(IDD_REMOTE_MANAGER));
        m_dialog->ShowWindow(SW_SHOW);
    }
    HWND Dialog() const { return m_dialog->m_hWnd; }
    std::string Status() const { return ControlText(Dialog(), IDC_REMOTE_STATUS); }
    bool WaitForStatus(const char* status, DWORD ms)
    {
        return ServeUntil([&] { return Status() == status; }, ms);
    }
    void OpenConnected()
    {
        Open();
        ASSERT_TRUE(WaitForStatus("Connection established", 20000)) << Status();
    }
    // Enabled or not, the six operation buttons.
    std::vector<bool> Operations() const
    {
        std::vector<bool> enabled;
        for (int id : kOperations)
            enabled.push_back(IsWindowEnabled(GetDlgItem(Dialog(), id)) != FALSE);
        return enabled;
    }
    // A button clicked; the windows that this thread opened meanwhile, each
    // answered by its step ("caption|text").
    std::vector<std::string> Click(int id, std::vector<ModalStep> steps = {})
    {
        ModalScript script(std::move(steps));
        script.Run([&] {
            SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), id)));
        });
        EXPECT_TRUE(script.Done()) << "a step met no window of its caption";
        return script.Seen();
    }
    void Screenshot(HWND window, const char* name)
    {
        RECT area;
        GetWindowRect(window, &area);
        UpdateWindow(window);
        EXPECT_TRUE(ScreenshotOfArea(area, std::string(SCREENSHOT_DIR) + "/" + name)) << name;
    }

    std::unique_ptr<CDeviceController> m_dialog;
    std::vector<std::string> m_statuses;
    HHOOK m_hook = nullptr;
    u_short m_port = 0;
};

std::string Message(const std::string& text)
{
    return std::string(kAppCaption) + "|" + text;
}

// Every opening copies the remote library again, over what the device has.
TEST_F(RemoteManager, ConnectsWithItsStatusesAndCopiesTheRemoteLibrary)
{
    PutOnDevice(L"\\windows\\farctl.dll", "an older library");
    Open();
    EXPECT_EQ(std::vector<std::string>{"Establishing device connection"}, m_statuses);
    EXPECT_EQ(std::vector<bool>(6, false), Operations()) << "while connecting";
    ASSERT_TRUE(WaitForStatus("Connection established", 20000)) << Status();
    EXPECT_EQ((std::vector<std::string>{"Establishing device connection",
                                        "Setting up device for remote operation",
                                        "Connection established"}),
              m_statuses);
    EXPECT_EQ(std::vector<bool>(6, true), Operations());
    EXPECT_EQ(ReadFileBytes(std::string(StudioFolder()) + "\\device\\farctl.dll"),
              OnDevice(L"\\windows\\farctl.dll"));
    Screenshot(Dialog(), "remote-manager.png");

    EXPECT_TRUE(Click(IDOK).empty());
    EXPECT_FALSE(IsWindowVisible(Dialog()));
    EXPECT_EQ(S_OK, ConnectToDevice()) << "Done ended the dialog's session";
    CeRapiUninit();
}

TEST_F(RemoteManager, WithoutADeviceItGivesUpWithinItsWait)
{
    SetServicePort(FreePort());
    const DWORD start = GetTickCount();
    Open();
    ASSERT_TRUE(WaitForStatus("Could not connect to remote device", 15000)) << Status();
    EXPECT_LT(GetTickCount() - start, 12000u);
    EXPECT_EQ(std::vector<bool>(6, false), Operations());
    EXPECT_TRUE(Click(IDOK).empty());
    EXPECT_FALSE(IsWindowVisible(Dialog()));
}

// Closed while its worker waits for a device that never answers: the
// worker ends before the dialog does and leaves it alone.
TEST_F(RemoteManager, ClosingWhileConnectingEndsTheWorkerFirst)
{
    SOCKET silent = LoopbackSocket(0, true);
    SetServicePort(PortOf(silent));
    const std::set<DWORD> before = OwnThreads();
    Open();
    const std::set<DWORD> during = OwnThreads();
    const DWORD start = GetTickCount();
    SendMessageA(Dialog(), WM_CLOSE, 0, 0);
    ServePending();
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_FALSE(IsWindowVisible(Dialog()));
    const std::set<DWORD> after = OwnThreads();
    for (DWORD thread : during)
        EXPECT_TRUE(before.count(thread) || !after.count(thread))
            << "thread " << thread << " started by the dialog still runs";
    EXPECT_EQ(std::vector<std::string>{"Establishing device connection"}, m_statuses);
    closesocket(silent);
}

TEST_F(RemoteManager, RebootAsksFirstAndIsRecorded)
{
    OpenConnected();
    const std::string before = Probe(L"records \\studio_records.txt", L"\\studio_records.txt", 15000);
    const std::string question = "Click YES to reboot the device?";
    EXPECT_EQ(std::vector<std::string>{Message(question)},
              Click(IDC_RESET_DEVICE, {{kAppCaption, Press(IDNO)}}));
    EXPECT_EQ(before, Probe(L"records \\studio_records.txt", L"\\studio_records.txt", 15000));
    EXPECT_EQ(std::vector<std::string>{Message(question)},
              Click(IDC_RESET_DEVICE, {{kAppCaption, Press(IDYES)}}));
    EXPECT_EQ(before + "reboot ExitWindowsEx\n",
              Probe(L"records \\studio_records.txt", L"\\studio_records.txt", 15000));
}

// The device's log fetched into the current folder with PC line ends and
// opened in Notepad; deleted on request.
TEST_F(RemoteManager, TheDeviceLogIsShownAndDeleted)
{
    TempDir folder;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof previous, previous);
    SetCurrentDirectoryA(folder.File("").c_str());
    DeleteFileW(DeviceRootPath(L"\\marilog.txt").c_str());
    OpenConnected();

    EXPECT_EQ(std::vector<std::string>{Message("Log information not available.\n")},
              Click(IDC_VIEW_LOG, {{kAppCaption, Press(IDOK)}}));
    EXPECT_FALSE(FileExists(folder.File("marilog.txt")));
    EXPECT_TRUE(Click(IDC_DELETE_LOG).empty()) << "no log: nothing to say";

    const struct {
        const char* onDevice;
        const char* fetched;
    } logs[] = {
        {"12:00 Logging Started\n12:01 [Unauthorized Window] x\n",
         "12:00 Logging Started\r\n12:01 [Unauthorized Window] x\r\n"},
        {"", ""},
    };
    for (const auto& log : logs) {
        PutOnDevice(L"\\marilog.txt", log.onDevice);
        EXPECT_TRUE(Click(IDC_VIEW_LOG).empty());
        EXPECT_EQ(log.fetched, ReadFileBytes(folder.File("marilog.txt")));
        HWND notepad = nullptr;
        EXPECT_TRUE(ServeUntil([&] {
            return (notepad = TopWindowOf(0, [](HWND w) {
                        char name[32] = {};
                        GetClassNameA(w, name, sizeof name);
                        return strcmp(name, "Notepad") == 0
                            && WindowTextOf(w).find("marilog") != std::string::npos;
                    })) != nullptr;
        }, 15000)) << "Notepad on the log";
        if (notepad) {
            PostMessageA(notepad, WM_CLOSE, 0, 0);
            EXPECT_TRUE(ServeUntil([&] { return !IsWindow(notepad); }, 10000));
        }
    }

    SetFileAttributesW(DeviceRootPath(L"\\marilog.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(std::vector<std::string>{Message("Log file could not be deleted.")},
              Click(IDC_DELETE_LOG, {{kAppCaption, Press(IDOK)}}));
    SetFileAttributesW(DeviceRootPath(L"\\marilog.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(std::vector<std::string>{Message("Log file deleted.")},
              Click(IDC_DELETE_LOG, {{kAppCaption, Press(IDOK)}}));
    EXPECT_FALSE(ExistsOnDevice(L"\\marilog.txt"));
    SetCurrentDirectoryA(previous);
}

TEST_F(RemoteManager, DeviceConfigCopiesAndStartsTheConfigurationProgram)
{
    DeleteFileW(DeviceRootPath(L"\\windows\\vepocketset.exe").c_str());
    OpenConnected();
    EXPECT_EQ(std::vector<std::string>{Message("Please see the device screen for further operation")},
              Click(IDC_DEVICE_CONFIG, {{kAppCaption, Press(IDOK)}}));
    EXPECT_EQ(ReadFileBytes(std::string(StudioFolder()) + "\\device\\pocketset.exe"),
              OnDevice(L"\\windows\\vepocketset.exe"));
    // Its window shows its command line; the probe reads it and closes it.
    const std::string shown =
        Probe(L"window-text MvPocketSet \\studio_pocketset.txt", L"\\studio_pocketset.txt", 20000);
    EXPECT_NE(std::string::npos, shown.find("vepocketset.exe")) << shown;
}

// The connection breaks in the middle of a call: each call ends at once,
// the screenshot and the reboot quietly, the window report with the help,
// and the dialog still closes.
TEST_F(RemoteManager, ADeviceGoneMidCallEndsTheCallAndTheDialogStaysUsable)
{
    Relay link(ServicePort());
    SetServicePort(link.Port());
    OpenConnected();
    link.CutAtNextRequest();
    DWORD start = GetTickCount();
    EXPECT_EQ(std::vector<std::string>{Message("Click YES to reboot the device?")},
              Click(IDC_RESET_DEVICE, {{kAppCaption, Press(IDYES)}}))
        << "a dropped connection is what a reboot gives: no help";
    EXPECT_LT(GetTickCount() - start, 5000u);
    start = GetTickCount();
    EXPECT_TRUE(Click(IDC_CAPTURE_SCREEN).empty());
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(std::vector<std::string>{Message(kRapiFailureHelp)},
              Click(IDC_REMOTE_WINDOW, {{kAppCaption, Press(IDOK)}}));
    EXPECT_TRUE(Click(IDOK).empty());
    EXPECT_FALSE(IsWindowVisible(Dialog()));
}

// The remote library put aside on the device: every call then fails for a
// reason other than the device going away, and the capture and the reboot
// show the help too. The capture deletes an older screenshot first, so that
// a failed one cannot leave it to fetch.
TEST_F(RemoteManager, CallsThatFailOnTheDeviceShowTheHelp)
{
    OpenConnected();
    const std::wstring library = DeviceRootPath(L"\\windows\\farctl.dll");
    const std::wstring aside = library + L".aside";
    ASSERT_TRUE(MoveFileExW(library.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
    PutOnDevice(L"\\devscr.bmp", "an older screenshot");

    EXPECT_EQ(std::vector<std::string>{Message(kRapiFailureHelp)},
              Click(IDC_CAPTURE_SCREEN, {{kAppCaption, Press(IDOK)}}));
    EXPECT_FALSE(ExistsOnDevice(L"\\devscr.bmp")) << "deleted before the capture";
    EXPECT_EQ((std::vector<std::string>{Message("Click YES to reboot the device?"),
                                        Message(kRapiFailureHelp)}),
              Click(IDC_RESET_DEVICE, {{kAppCaption, Press(IDYES)}, {kAppCaption, Press(IDOK)}}));
    EXPECT_EQ(std::vector<std::string>{Message(kRapiFailureHelp)},
              Click(IDC_REMOTE_WINDOW, {{kAppCaption, Press(IDOK)}}));

    EXPECT_TRUE(MoveFileExW(aside.c_str(), library.c_str(), MOVEFILE_REPLACE_EXISTING));
}

// With the kiosk on the device: the screenshot shows it and the window
// report names its window. The lockdown client runs for the whole suite.
class RemoteManagerOnKiosk : public RemoteManager {
protected:
    static void SetUpTestSuite()
    {
        RemoteManager::SetUpTestSuite();
        DeviceSettings settings;
        CopyText16(settings.Main.TitleText, L"Remote Manager Test");
        ASSERT_EQ(0, SaveSettingsXml(settings, Narrow(DeviceRootPath(L"\\windows\\wddevice.cfg")).c_str()));
        ASSERT_EQ(S_OK, ConnectToDevice());
        const bool started = CeCreateProcess(L"\\Program Files\\Marivant\\MarivantClient.exe", nullptr,
                                             nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                                             nullptr);
        const std::string kiosk =
            started ? Probe(L"wait-window VISTREL \\studio_kiosk.txt", L"\\studio_kiosk.txt", 40000) : "";
        CeRapiUninit();
        ASSERT_EQ("found", kiosk) << "the client put no kiosk desktop in front";
    }
    static void TearDownTestSuite()
    {
        // The remote library ends the kiosk; the client's marker goes last.
        ASSERT_EQ(S_OK, ConnectToDevice());
        EXPECT_EQ(S_OK, InvokeFarctl(L"ExitKioskMode").Result);
        CeRapiUninit();
        EXPECT_TRUE(ServeUntil([] { return !ExistsOnDevice(kCleanExitMarker); }, 20000))
            << "the client still runs";
    }
};

// A leftover screenshot keeps its number; the capture takes the next, and
// both the device's file and the local one are gone once the view closes.
TEST_F(RemoteManagerOnKiosk, CaptureShowsTheDevicesScreen)
{
    const std::string leftover = std::string(StudioFolder()) + "\\1devscr.bmp";
    const std::string fetched = std::string(StudioFolder()) + "\\2devscr.bmp";
    WriteFileBytes(leftover, "left from an earlier run");
    DeleteFileA(fetched.c_str());
    OpenConnected();
    const SIZE screen = DeviceScreen();
    std::string picture;
    RECT client = {}, window = {}, work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const std::vector<std::string> seen = Click(IDC_CAPTURE_SCREEN, {{"Remote Screenshot", [&](HWND viewer) {
        picture = ReadFileBytes(fetched);
        GetClientRect(viewer, &client);
        GetWindowRect(viewer, &window);
        Screenshot(viewer, "remote-screenshot.png");
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
    }}});
    EXPECT_EQ(std::vector<std::string>{"Remote Screenshot|"}, seen);
    ASSERT_GE(picture.size(), 54u);
    EXPECT_EQ("BM", picture.substr(0, 2));
    EXPECT_EQ(screen.cx, *reinterpret_cast<const int32_t*>(&picture[18]));
    EXPECT_EQ(screen.cy, *reinterpret_cast<const int32_t*>(&picture[22]));
    EXPECT_EQ(screen.cx, client.right) << "the view is the picture's width";
    EXPECT_TRUE(window.left >= work.left && window.top >= work.top && window.right <= work.right
                && window.bottom <= work.bottom)
        << "the view, grown to the picture, stays on the screen";
    EXPECT_FALSE(FileExists(fetched)) << "deleted when the view closed";
    EXPECT_FALSE(ExistsOnDevice(L"\\devscr.bmp")) << "deleted on the device once read";
    EXPECT_EQ("left from an earlier run", ReadFileBytes(leftover));
    DeleteFileA(leftover.c_str());
}

// A capture whose file cannot be written on the device (a folder stands in
// its place) still opens the view, on an empty file.
TEST_F(RemoteManagerOnKiosk, AFailedCaptureOpensTheViewOnAnEmptyFile)
{
    const std::wstring blocker = DeviceRootPath(L"\\devscr.bmp");
    CreateDirectoryW(blocker.c_str(), nullptr);
    OpenConnected();
    const std::string fetched = std::string(StudioFolder()) + "\\1devscr.bmp";
    std::string picture = "unread";
    const std::vector<std::string> seen = Click(IDC_CAPTURE_SCREEN, {{"Remote Screenshot", [&](HWND viewer) {
        picture = ReadFileBytes(fetched);
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
    }}});
    RemoveDirectoryW(blocker.c_str());
    EXPECT_EQ(std::vector<std::string>{"Remote Screenshot|"}, seen);
    EXPECT_EQ("", picture);
    EXPECT_FALSE(FileExists(fetched));
}

TEST_F(RemoteManagerOnKiosk, TheWindowReportNamesTheKioskDesktop)
{
    OpenConnected();
    std::vector<std::string> texts;
    const std::vector<std::string> seen = Click(IDC_REMOTE_WINDOW, {{"Remote Window Data", [&](HWND data) {
        for (int id : {IDC_WINDOW_TITLE, IDC_WINDOW_CLASS, IDC_OWNER_PROCESS})
            texts.push_back(ControlText(data, id));
        Screenshot(data, "remote-window-data.png");
        PostMessageA(data, WM_COMMAND, IDOK, 0);
    }}});
    EXPECT_EQ(std::vector<std::string>{"Remote Window Data|"}, seen);
    EXPECT_EQ((std::vector<std::string>{" ", "VISTREL", "\\Program Files\\Marivant\\Vistrel.exe"}),
              texts);
}

} // namespace
