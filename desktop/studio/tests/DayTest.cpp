// A day in the life of a kiosk, from end to end, as its people have it: in
// the PC's studio the administrator opens the sample project of examples/,
// changes the kiosk's title on its page, saves, builds the CAB and installs
// it onto the device; there the client starts after the installation and
// Continue is tapped; the kiosk shows its icons, a tap starts an allowed
// program, a program that is not allowed is pushed back and logged; mvupd
// changes the admin code and the client takes it at once; the studio's
// Remote Manager fetches the device's screen and its log; the administrator
// taps Unlock, the old code is refused and the new one ends the kiosk. The
// device is then as it was before the installation, but for what the day
// leaves on purpose.
//
// Every step leaves a PNG, numbered and named for it, in MV_DAY_OUTPUT (a
// folder of the Linux machine); a failure names the step that did not
// happen. The time from Build to the kiosk in front goes to day-time.txt
// there, for the benchmarks.
#include "AdminCode.h"
#include "DeviceProbe.h"
#include "LinkSession.h"
#include "ModalScript.h"
#include "StudioPipeline.h"
#include "StudioResources.h"
#include "text16.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

const char kSampleProject[] = SOURCE_DIR "/examples/Shop.mpj";
const char kEditedTitle[] = "Harbour Shop";
const char kFirstCode[] = "2468", kNewCode[] = "1357";
const char kKiosk[] = "VISTREL \\Program Files\\Marivant\\Vistrel.exe";
const wchar_t kCleanExitMarker[] = L"\\windows\\mvcleanexit.txt";
const wchar_t kReport[] = L"\\windows\\temp\\day_probe.txt";
const wchar_t kDeviceLog[] = L"\\marilog.txt";
const wchar_t kDeviceSettings[] = L"\\windows\\wddevice.cfg";

// What the day changes on the device on purpose, a pattern of the lines of
// the device's state each: what the CAB installs (the programs, the
// settings file, mvupd and the remote library, which the Remote Manager
// copies again), the log, the autorun stubs that the client puts in the
// autorun handlers' places, the wake-up and RNDIS registrations that the
// client makes and never takes back, and ActiveSync, which the client ends.
// The sample's CAB writes no registry lines: its INF has no AddReg.
// Besides, what is not the device's but its simulation's or Wine's: the
// counter of the power-notification queues handed out (the queues are all
// closed again: their key is left empty) and Wine's own bookkeeping of its
// display driver and of temporary system parameters; and the sounds of
// the keypad's taps, which the simulated device records in place of
// playing them (a record of any other kind is a difference). A line's
// value must match too, where a pattern for it is given.
const struct {
    const char* what;
    const char* value;
} kLeftOnPurpose[] = {
    {R"(file \\Program Files\\Marivant\\.*)", ".*"},
    {R"(folder \\Program Files\\Marivant\\.*)", ".*"},
    {R"(file \\windows\\(wddevice\.cfg|mvupd\.exe|farctl\.dll))", ".*"},
    {R"(file \\marilog\.txt)", ".*"},
    {R"(file \\windows\\Autorun\.exe)", ".*"},
    {R"(folder \\windows\\Autorun(\\(CF|Storage) Card)?)", ".*"},
    {R"(file \\windows\\Autorun\\(CF|Storage) Card\\Autorun\.exe)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice\\Notifications.*)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice : (NextNotification)?)", ".*"},
    {R"(process repllog\.exe)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice : NextPowerQueue)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice\\PowerQueues : )", ".*"},
    {R"(registry HKLM\\System\\CurrentControlSet\\Control\\(Class|Video)\\[^ ]*\\0000 : DriverDateData)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice : NextRecord)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice\\Records(\\\d+)? : (Detail)?)", ".*"},
    {R"(registry HKLM\\Software\\SimDevice\\Records\\\d+ : Kind)", "1:12:73006f0075006e0064000000"},
    {R"(registry HKCU\\Software\\Wine\\Temporary System Parameters\\Control Panel\\\w+ : )", ".*"},
};

typedef std::map<std::string, std::string> DeviceStateLines;

DeviceStateLines ParseState(const std::string& report)
{
    DeviceStateLines state;
    size_t start = 0;
    for (size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = report.substr(start, end - start);
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            state[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return state;
}

bool LeftOnPurpose(const std::string& what, const std::string& value)
{
    for (const auto& left : kLeftOnPurpose)
        if (std::regex_match(what, std::regex(left.what))
            && std::regex_match(value, std::regex(left.value)))
            return true;
    return false;
}

// Every line that differs and is not left on purpose: "what: before -> after".
std::vector<std::string> Unexplained(const DeviceStateLines& before, const DeviceStateLines& after)
{
    std::vector<std::string> differences;
    auto note = [&](const std::string& what, const std::string& was, const std::string& is) {
        if (!LeftOnPurpose(what, is))
            differences.push_back(what + ": " + was + " -> " + is);
    };
    for (const auto& line : before) {
        const auto now = after.find(line.first);
        if (now == after.end())
            note(line.first, line.second, "(gone)");
        else if (now->second != line.second)
            note(line.first, line.second, now->second);
    }
    for (const auto& line : after)
        if (!before.count(line.first))
            note(line.first, "(none)", line.second);
    return differences;
}

// A control anywhere inside the window (the pages are children of children).
HWND Descendant(HWND window, int id)
{
    struct Search {
        int id;
        HWND found;
    } search = {id, nullptr};
    EnumChildWindows(window, [](HWND child, LPARAM param) {
        Search* s = reinterpret_cast<Search*>(param);
        if (GetDlgCtrlID(child) != s->id)
            return TRUE;
        s->found = child;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Day : public InstalledStudio {
protected:
    void SetUp() override
    {
        InstalledStudio::SetUp();
        const char* out = getenv("MV_DAY_OUTPUT");
        ASSERT_NE(nullptr, out) << "MV_DAY_OUTPUT names the folder for the day's screens";
        m_out = out;
        MakeFolder("Z:" + m_out);
        for (const std::string& name : FilesIn("Z:" + m_out))
            if ((name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                || name == "day-time.txt")
                DeleteFileA(("Z:" + m_out + "/" + name).c_str());
        const char* device = getenv("MV_RAPI_DEVICE");
        m_device = device ? device : "device-vga";
        ASSERT_EQ(S_OK, ConnectToDevice());
        ASSERT_TRUE(PutProbeOnDevice(PROBE_BUILT));
        m_deviceSettings = DeviceFileBytes(kDeviceSettings);
    }

    void TearDown() override
    {
        // What a failed step left: the kiosk ends as the remote library ends
        // it, and the programs the day started end.
        if (DeviceFileExists(kCleanExitMarker)) {
            InvokeFarctl(L"ExitKioskMode");
            EXPECT_TRUE(ServeUntil([] { return !DeviceFileExists(kCleanExitMarker); }, 30000));
        }
        for (const wchar_t* program : {L"testapp.exe", L"cprog.exe", L"repllog.exe", L"Vistrel.exe"})
            Probe(std::wstring(L"end ") + program + L" " + kReport, kReport, 20000);
        for (HWND notepad; (notepad = WindowOfClass(0, "Notepad")) != nullptr;) {
            PostMessageA(notepad, WM_CLOSE, 0, 0);
            ServeUntil([&] { return !IsWindow(notepad); }, 10000);
        }
        if (m_deviceSettings != "(missing)")
            WriteFileBytes(DeviceRootPath(kDeviceSettings), m_deviceSettings);
        CeRapiUninit();
    }

    // "NN-name", the step under way: it names the PNG and any failure.
    void Begin(const char* name)
    {
        char number[8];
        snprintf(number, sizeof number, "%02d-", ++m_steps);
        m_step = number + std::string(name);
    }
    std::string Where() const { return "step " + m_step + " did not happen: "; }

    bool DeviceShot()
    {
        const DWORD start = GetTickCount();
        const std::string png = m_out + "/" + m_step + ".png";
        const bool taken = RunForPng("/bin/sh -c \"MV_MACHINE=" + m_device + " exec sh " SOURCE_DIR
                                     "/tools/device.sh screenshot " + png + "\"", png);
        m_shotMs += GetTickCount() - start;
        return taken;
    }
    bool PcShot(HWND window)
    {
        const DWORD start = GetTickCount();
        RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Painted whole first: the paint messages are sent to its thread
        // and waited for.
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (window)
            GetWindowRect(window, &area);
        const bool taken = ScreenshotOfArea(area, m_out + "/" + m_step + ".png");
        m_shotMs += GetTickCount() - start;
        return taken;
    }

    // The probe's report on the device, at most ms after its start.
    std::string Look(const std::wstring& arguments, DWORD ms = 40000)
    {
        return Probe(arguments + L" " + kReport, kReport, ms);
    }
    DeviceStateLines State() { return ParseState(Look(L"state", 90000)); }
    // The probe taps up to five times, each waiting for the finger and then
    // for the front to change.
    std::string TapIcon(const std::wstring& text) { return Look(L"tap-icon " + text, 90000); }
    // What the client logged last: a program it pushed back, say.
    std::string DeviceLogTail()
    {
        const std::string log = DeviceFileBytes(kDeviceLog);
        return "\ndevice log: ..." + log.substr(log.size() > 800 ? log.size() - 800 : 0);
    }

    // "class program" of the device's foreground window, as the remote
    // library reports it; empty when it cannot.
    std::string DeviceFront()
    {
        ForegroundWindowInfo front = {};
        if (!DeviceForeground(&front))
            return "";
        return Text16ToUtf8(front.ClassName) + " " + Text16ToUtf8(front.ExePath);
    }
    bool WaitForDeviceFront(const std::string& classAndProgram, DWORD ms)
    {
        return ServeUntil([&] { return DeviceFront() == classAndProgram; }, ms);
    }

    std::string m_out, m_device, m_step, m_deviceSettings;
    int m_steps = 0;
    DWORD m_shotMs = 0;
};

TEST_F(Day, FromTheStudioToTheKioskAndBack)
{
    // A known device: as it booted, whatever an earlier test's kiosk left
    // (its marker, its shell settings, a screenshot), with no log of an
    // earlier day nor the CAB of a day whose installation failed, and
    // ActiveSync running, as on a device in its cradle.
    const std::string shell = Look(L"as-booted");
    ASSERT_NE(std::string::npos, shell.find("client window=0")) << "no device as booted: " << shell;
    for (const wchar_t* leftover :
         {kCleanExitMarker, kDeviceLog, L"\\devscr.bmp", L"\\windows\\temp\\Shop.cab"})
        DeleteFileW(DeviceRootPath(leftover).c_str());
    ASSERT_TRUE(RunOnDevice(L"\\windows\\repllog.exe", L""));
    DeviceStateLines before;
    ASSERT_TRUE(ServeUntil([&] { return (before = State()).count("process repllog.exe") != 0; },
                           60000))
        << "the device's state before the installation";

    Begin("studio-opens-the-sample");
    const std::string project = m_dir.File("Shop.mpj");
    ASSERT_TRUE(WriteFileBytes(project, ReadFileBytes("Z:" + std::string(kSampleProject))));
    SetPreferences(false);
    Open(project);
    ASSERT_NE(nullptr, m_main) << Where();
    ASSERT_NE(std::string::npos, WindowTextOf(m_main).find("Shop")) << Where() << WindowTextOf(m_main);
    ASSERT_TRUE(PcShot(m_main)) << Where();

    Begin("title-edited-and-saved");
    HWND title = Descendant(m_main, IDC_TITLE_TEXT);
    ASSERT_NE(nullptr, title) << Where() << "no title box on the General page";
    SendMessageA(title, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kEditedTitle));
    PostMessageA(m_main, WM_COMMAND, ID_SAVE_PROJECT, 0);
    const std::string savedTitle = std::string("Text=\"") + kEditedTitle + "\"";
    ASSERT_TRUE(ServeUntil([&] { return ReadFileBytes(project).find(savedTitle) != std::string::npos; },
                           20000))
        << Where() << ReadFileBytes(project);
    ASSERT_TRUE(PcShot(m_main)) << Where();

    Begin("build-output-folder");
    m_shotMs = 0;
    const DWORD buildStart = GetTickCount();
    PostMessageA(m_main, WM_COMMAND, kBuild, 0);
    HWND folder = OutputFolderWindow(120000);
    ASSERT_NE(nullptr, folder) << Where() << "the output folder was not opened";
    ASSERT_TRUE(FileExists(In("results\\Shop.cab"))) << Where();
    const std::string built = ReadFileBytes(In("wddevice.cfg"));
    ASSERT_NE(std::string::npos, built.find(savedTitle)) << Where() << built;
    ASSERT_NE(std::string::npos, built.find("\"" + std::to_string(HashString(kFirstCode)) + "\""))
        << Where() << built;
    ASSERT_TRUE(PcShot(nullptr)) << Where();
    PostMessageA(folder, WM_CLOSE, 0, 0);
    ServeUntil([&] { return !IsWindow(folder); }, 10000);

    Begin("installation-notice");
    PostMessageA(m_main, WM_COMMAND, kInstall, 0);
    HWND notice = m_process.WaitForWindow("Marivant CAB Installation", 120000);
    ASSERT_NE(nullptr, notice) << Where();
    ASSERT_TRUE(PcShot(notice)) << Where();
    PostMessageA(notice, WM_COMMAND, IDOK, 0);

    // The installation goes on after the launcher has returned: the client
    // that the installer starts asks whether to go to the kiosk. An
    // installer that fails says why in a box of its own: the wait ends
    // there, with its text.
    Begin("installed-client-asks");
    const std::string front = WaitForInstallationEnd(120000);
    if (front == "Installation")
        DeviceShot();
    ASSERT_NE("Installation", front) << Where() << "the installer failed: " << Look(L"texts Installation");
    ASSERT_EQ("Marivant Installation", front)
        << Where() << "no question of the client started after the installation";
    EXPECT_EQ(built, DeviceFileBytes(kDeviceSettings)) << Where();
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("kiosk-shows-the-icons");
    ASSERT_EQ("tapped", Look(L"tap-control \"Marivant Installation\" 1")) << Where() << "Continue";
    ASSERT_TRUE(WaitForDeviceFront(kKiosk, 30000)) << Where() << DeviceFront();
    const DWORD buildToKiosk = GetTickCount() - buildStart - m_shotMs;
    ASSERT_EQ("Browser\nTest App\nSettings\nToolbox\nUnlock\n", Look(L"icons")) << Where();
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("allowed-program-tapped");
    // On a loaded machine a tap can come while the desktop is busy: the
    // user taps again while the kiosk stays in front.
    const std::string testApp = "MvTestApp \\Program Files\\TestApp\\testapp.exe";
    for (int tap = 0; tap < 3 && DeviceFront() != testApp; ++tap) {
        ASSERT_EQ("tapped", TapIcon(L"\"Test App\"")) << Where() << DeviceLogTail();
        WaitForDeviceFront(testApp, 10000);
    }
    ASSERT_EQ(testApp, DeviceFront()) << Where() << DeviceFileBytes(kDeviceLog);
    ASSERT_EQ(std::string::npos, DeviceFileBytes(kDeviceLog).find("testapp.exe")) << Where()
        << "the allowed program was policed";
    ASSERT_EQ("covers", Look(L"full-screen MvTestApp")) << Where() << "not made full-screen";
    ASSERT_TRUE(DeviceShot()) << Where();
    ASSERT_EQ("closed", Look(L"close MvTestApp")) << Where();
    ASSERT_TRUE(WaitForDeviceFront(kKiosk, 30000)) << Where() << DeviceFront();

    Begin("not-allowed-pushed-back");
    ASSERT_TRUE(RunOnDevice(L"\\windows\\cprog.exe", L"")) << Where();
    const std::string logged = "[Unauthorized Window] Process: \\windows\\cprog.exe";
    ASSERT_TRUE(ServeUntil([&] { return DeviceFileBytes(kDeviceLog).find(logged) != std::string::npos; },
                           30000))
        << Where() << DeviceFileBytes(kDeviceLog);
    ASSERT_TRUE(WaitForDeviceFront(kKiosk, 30000)) << Where() << DeviceFront();
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("admin-code-changed");
    const std::string hashed = "\"" + std::to_string(HashString(kNewCode)) + "\"";
    ASSERT_TRUE(RunOnDevice(L"\\windows\\mvupd.exe", L"/changepwd 2468 1357")) << Where();
    ASSERT_TRUE(ServeUntil([&] { return DeviceFileBytes(kDeviceSettings).find(hashed) != std::string::npos; },
                           30000))
        << Where() << DeviceFileBytes(kDeviceSettings);
    ASSERT_EQ(kKiosk, DeviceFront()) << Where();
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("remote-screenshot");
    PostMessageA(m_main, WM_COMMAND, ID_REMOTE_MANAGER, 0);
    HWND remote = m_process.WaitForWindow("Remote Manager", 20000);
    ASSERT_NE(nullptr, remote) << Where();
    ASSERT_TRUE(ServeUntil([&] {
        char status[64] = {};
        SendDlgItemMessageA(remote, IDC_REMOTE_STATUS, WM_GETTEXT, sizeof status,
                            reinterpret_cast<LPARAM>(status));
        return strcmp(status, "Connection established") == 0;
    }, 30000)) << Where();
    PostMessageA(remote, WM_COMMAND, MAKEWPARAM(IDC_CAPTURE_SCREEN, BN_CLICKED), 0);
    HWND viewer = m_process.WaitForWindow("Remote Screenshot", 60000);
    ASSERT_NE(nullptr, viewer) << Where();
    std::string picture;
    for (const std::string& name : FilesIn(m_studio))
        if (name.find("devscr.bmp") != std::string::npos)
            picture = ReadFileBytes(In(name));
    ASSERT_GE(picture.size(), 54u) << Where() << "no picture fetched";
    EXPECT_EQ("BM", picture.substr(0, 2)) << Where();
    ASSERT_TRUE(PcShot(viewer)) << Where();
    PostMessageA(viewer, WM_COMMAND, IDOK, 0);
    ServeUntil([&] { return !IsWindow(viewer); }, 10000);

    Begin("remote-log");
    PostMessageA(remote, WM_COMMAND, MAKEWPARAM(IDC_VIEW_LOG, BN_CLICKED), 0);
    HWND notepad = nullptr;
    ASSERT_TRUE(ServeUntil([&] {
        notepad = TopWindowOf(0, [](HWND w) {
            char name[32] = {};
            GetClassNameA(w, name, sizeof name);
            return strcmp(name, "Notepad") == 0 && WindowTextOf(w).find("marilog") != std::string::npos;
        });
        return notepad != nullptr;
    }, 30000)) << Where() << "Notepad on the fetched log";
    const std::string fetchedLog = ReadFileBytes(In("marilog.txt"));
    EXPECT_NE(std::string::npos, fetchedLog.find("Logging Started")) << Where() << fetchedLog;
    EXPECT_NE(std::string::npos, fetchedLog.find(logged)) << Where() << fetchedLog;
    ASSERT_TRUE(PcShot(notepad)) << Where();
    PostMessageA(notepad, WM_CLOSE, 0, 0);
    ServeUntil([&] { return !IsWindow(notepad); }, 10000);
    PostMessageA(remote, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(ServeUntil([&] { return !IsWindow(remote); }, 20000)) << Where();

    // The client took the new code when mvupd told it to reload: the old
    // one no longer ends the kiosk.
    Begin("old-code-refused");
    ASSERT_EQ("tapped", TapIcon(L"Unlock")) << Where() << DeviceLogTail();
    ASSERT_EQ(4u, Look(std::wstring(L"keypad ") + L"2468").size()) << Where();
    ASSERT_EQ("tapped", Look(L"tap-control \"Admin Logon\" 1")) << Where();
    ASSERT_TRUE(WaitForDeviceFront(kKiosk, 30000)) << Where() << DeviceFront();
    ASSERT_TRUE(DeviceFileExists(kCleanExitMarker)) << Where() << "the kiosk ended";
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("new-code-typed");
    ASSERT_EQ("tapped", TapIcon(L"Unlock")) << Where() << DeviceLogTail();
    ASSERT_EQ(4u, Look(std::wstring(L"keypad ") + L"1357").size()) << Where();
    ASSERT_TRUE(DeviceShot()) << Where();

    Begin("device-restored");
    ASSERT_EQ("tapped", Look(L"tap-control \"Admin Logon\" 1")) << Where();
    ASSERT_TRUE(ServeUntil([] { return !DeviceFileExists(kCleanExitMarker); }, 30000))
        << Where() << "the kiosk did not end";
    EXPECT_NE(std::string::npos, DeviceFileBytes(kDeviceLog).find("Logging Ended")) << Where();
    ASSERT_TRUE(ServeUntil([&] {
        const std::string front = DeviceFront();
        return !front.empty() && front != kKiosk
            && front.find("MarivantClient") == std::string::npos;
    }, 30000)) << Where() << "still in front: " << DeviceFront();
    ASSERT_TRUE(DeviceShot()) << Where();

    // The programs the day started itself end; then the device is compared.
    for (const wchar_t* program : {L"testapp.exe", L"cprog.exe"})
        Look(std::wstring(L"end ") + program);
    DeviceStateLines after;
    ASSERT_TRUE(ServeUntil([&] {
        after = State();
        return !after.empty() && !after.count("process MarivantClient.exe")
            && !after.count("process Vistrel.exe");
    }, 60000)) << "the client or the kiosk desktop still runs";
    EXPECT_EQ(std::vector<std::string>{}, Unexplained(before, after));
    EXPECT_FALSE(after.count("process repllog.exe")) << "the client did not end ActiveSync";

    WriteFileBytes("Z:" + m_out + "/day-time.txt",
                   "build-to-kiosk-ms " + std::to_string(buildToKiosk) + "\n");
    Close();
}

}  // namespace
