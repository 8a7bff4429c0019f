// The build pipeline as a user has it: the studio installed in the PC's
// prefix is copied, with everything beside it, into a folder of the test's
// own and run from there. Build makes the project's CAB with the real
// templates, batch files and CAB tool; Install hands it through the
// launcher and the application manager over the RAPI link to the device,
// whose installer puts it in place and starts the client; the pre-update
// module made for the project ends that kiosk again.
#include "AdminCode.h"
#include "HelperProcess.h"
#include "BuildTexts.h"
#include "Cabinet.h"
#include "DeviceProbe.h"
#include "ForegroundWindowInfo.h"
#include "LinkSession.h"
#include "ModalScript.h"
#include "MultiCabConfig.h"
#include "ProjectSettings.h"
#include "StudioPipeline.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

const wchar_t kCleanExitMarker[] = L"\\windows\\mvcleanexit.txt";

// An edit control of another process, asked for its text (the window's
// own title is not kept for edits).
std::string EditText(HWND edit)
{
    char text[MAX_PATH] = {};
    SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// A 2 x 2 bitmap: a background image the kiosk desktop can draw.
std::string TinyBitmap(char fill = '\x7f')
{
    std::string bmp = std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0"
                                  "\x01\0\x18\0\0\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                  54);
    return bmp + std::string(16, fill);
}

// What a CAB holds, member by member ("name: bytes"), of the members of
// those names, unpacked into the folder.
std::vector<std::string> CabMembers(const std::string& cab, const std::string& folder,
                                    const std::vector<std::string>& wanted)
{
    const std::wstring unpacked = std::filesystem::path(folder).wstring();
    std::filesystem::remove_all(unpacked);
    CreateDirectoryW(unpacked.c_str(), nullptr);
    std::vector<std::string> names, members;
    std::string error;
    if (!cab::ExtractCabinet(std::filesystem::path(cab).wstring(), unpacked, &names, &error))
        return {"(" + error + ")"};
    for (const std::string& name : names) {
        if (std::find(wanted.begin(), wanted.end(), name) != wanted.end())
            members.push_back(name + ": " + ReadFileBytes(folder + "\\" + name));
    }
    std::sort(members.begin(), members.end());
    return members;
}

// The path under its short 8.3 name (each long part shortened); empty when
// it has none.
std::string ShortPath(const std::string& path)
{
    char shortPath[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return length && length < sizeof shortPath ? shortPath : "";
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    return text;
}

// The batch file that installs, replaced by one that only leaves a mark.
const char kInstallMark[] = "@echo off\r\necho installed> installcab.ran\r\n";

class BuildPipeline : public InstalledStudio {
protected:
    // A project with two applications that share one custom icon file, a
    // device icon, a background image and an admin code; b\x.ico is
    // another icon of the same file name.
    CProjectSettings SampleProject()
    {
        CProjectSettings project;
        CopyAnsi(project.Admin.AdminCode, sizeof project.Admin.AdminCode, "2468");
        MakeFolder(m_dir.File("a"));
        MakeFolder(m_dir.File("b"));
        WriteFileBytes(m_dir.File("a\\x.ico"), "first icon");
        WriteFileBytes(m_dir.File("b\\x.ico"), "second icon");
        WriteFileBytes(m_dir.File("back.bmp"), TinyBitmap());
        CopyAnsi(project.Main.BackgroundImagePath, sizeof project.Main.BackgroundImagePath,
                 m_dir.File("back.bmp").c_str());
        const char* icons[] = {"a\\x.ico", "a\\x.ico", ""};
        for (const char* icon : icons) {
            CAppObject app;
            CopyAnsi(app.Name, sizeof app.Name, "Test App");
            CopyAnsi(app.Path, sizeof app.Path, "\\Program Files\\TestApp\\testapp.exe");
            CopyAnsi(app.IconPath, sizeof app.IconPath,
                     icon[0] ? m_dir.File(icon).c_str() : "#\\windows\\ctlpnl.exe,-1");
            project.Main.Applications.push_back(app);
        }
        return project;
    }

    std::string WriteProject(const std::string& name, CProjectSettings project)
    {
        const std::string path = m_dir.File(name);
        EXPECT_EQ(0, project.SaveToFile(path.c_str()));
        return path;
    }

    // Answers the input box of the pre-update module with the code.
    bool AnswerCodeBox(const char* code)
    {
        HWND box = nullptr;
        if (!ServeUntil([&] { return (box = WindowOfClass(m_process.Id(), "InputBox")) != nullptr; },
                        30000))
            return false;
        SetWindowTextA(FindWindowExA(box, nullptr, "Edit", nullptr), code);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    }

};

// The whole chain on the device, with the screens a person would see.
class BuildPipelineOnDevice : public BuildPipeline {
protected:
    void SetUp() override
    {
        BuildPipeline::SetUp();
        ASSERT_EQ(S_OK, ConnectToDevice());
        ASSERT_TRUE(PutProbeOnDevice(PROBE_BUILT));
        m_deviceSettings = DeviceFileBytes(L"\\windows\\wddevice.cfg");
        DeleteFileW(DeviceRootPath(L"\\windows\\kd_bkimagefile").c_str());
        DeleteFileW(DeviceRootPath(L"\\Program Files\\Marivant\\customicons\\x.ico").c_str());
    }
    void TearDown() override
    {
        // A kiosk that a failed step left running ends as a remote manager
        // ends it.
        if (DeviceFileExists(kCleanExitMarker)) {
            InvokeFarctl(L"ExitKioskMode");
            EXPECT_TRUE(ServeUntil([] { return !DeviceFileExists(kCleanExitMarker); }, 30000));
        }
        // The client that the module ends leaves the kiosk desktop running.
        const wchar_t helperOnDevice[] = L"\\windows\\temp\\EndKioskDesktop.exe";
        const wchar_t done[] = L"\\windows\\temp\\mvended.txt";
        const std::string helper = std::filesystem::path(BesideTest(L"end_kiosk_desktop.exe")).string();
        if (CopyFileToDevice(std::wstring(helper.begin(), helper.end()).c_str(), helperOnDevice)
            && RunOnDevice(helperOnDevice, done)) {
            EXPECT_TRUE(ServeUntil([&] { return DeviceFileExists(done); }, 30000));
        }
        DeleteFileW(DeviceRootPath(done).c_str());
        DeleteFileW(DeviceRootPath(helperOnDevice).c_str());
        WriteFileBytes(Narrow(DeviceRootPath(L"\\windows\\wddevice.cfg")), m_deviceSettings);
        DeleteFileW(DeviceRootPath(L"\\windows\\kd_bkimagefile").c_str());
        DeleteFileW(DeviceRootPath(L"\\Program Files\\Marivant\\customicons\\x.ico").c_str());
        RemoveDirectoryW(DeviceRootPath(L"\\Program Files\\Marivant\\customicons").c_str());
        CeRapiUninit();
    }
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    std::string m_deviceSettings;
};

TEST_F(BuildPipelineOnDevice, BuildInstallAndThePreUpdateModuleEndToEnd)
{
    CProjectSettings project = SampleProject();
    project.Misc.AskUserToLaunchMarivant = 1;
    project.Log.EnableLogging = 1;
    const std::string projectPath = WriteProject("Plant.north.mpj", project);
    SetPreferences(false);
    Open(projectPath);

    // Build: the CAB under the project's name, and its folder shown.
    PostMessageA(m_main, WM_COMMAND, kBuild, 0);
    HWND folder = OutputFolderWindow(120000);
    ASSERT_NE(nullptr, folder) << "the output folder was not opened";
    EXPECT_TRUE(FileExists(In("results\\Plant.north.cab")));
    EXPECT_FALSE(FileExists(In("results\\install.arm.cab")));
    const std::string inf = ReadFileBytes(In("install.inf"));
    EXPECT_NE(std::string::npos, inf.find("x.ico=3\r\nx.ico=3\r\n")) << inf;
    EXPECT_NE(std::string::npos, inf.find("kd_bkimagefile=2")) << inf;
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(In("customicons")));
    EXPECT_NE(std::string::npos, ReadFileBytes(In("appinstall.ini"))
                                     .find("CabFiles = results\\Plant.north.cab\r\n"));
    EXPECT_EQ(TinyBitmap(), ReadFileBytes(In("kd_bkimagefile")));
    const std::string hashed = std::to_string(HashString("2468"));
    const std::string deviceFile = ReadFileBytes(In("wddevice.cfg"));
    EXPECT_NE(std::string::npos, deviceFile.find("\"" + hashed + "\"")) << deviceFile;
    // As a whole value: the file also holds paths under a temporary folder
    // whose random name may contain the digits.
    EXPECT_EQ(std::string::npos, deviceFile.find("\"2468\"")) << deviceFile;
    EXPECT_NE(std::string::npos, ReadFileBytes(projectPath).find("\"2468\""));
    // The folder view lists the CAB before the screen is taken.
    HWND files = nullptr;
    EnumChildWindows(folder, [](HWND child, LPARAM found) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (std::string(cls) != "SysListView32")
            return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&files));
    EXPECT_TRUE(ServeUntil([&] { return SendMessageA(files, LVM_GETITEMCOUNT, 0, 0) > 0; }, 20000));
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(ScreenshotOfArea(screen, std::string(SCREENSHOT_DIR) + "/build-output-folder.png"));
    PostMessageA(folder, WM_CLOSE, 0, 0);
    ServeUntil([&] { return !IsWindow(folder); }, 10000);

    // Install: the notice first, then the device.
    PostMessageA(m_main, WM_COMMAND, kInstall, 0);
    HWND notice = m_process.WaitForWindow("Marivant CAB Installation", 120000);
    ASSERT_NE(nullptr, notice);
    RECT noticeArea;
    GetWindowRect(notice, &noticeArea);
    EXPECT_TRUE(ScreenshotOfArea(noticeArea,
                                 std::string(SCREENSHOT_DIR) + "/cab-installation-notice.png"));
    PostMessageA(notice, WM_COMMAND, IDOK, 0);

    // On the device: the files where the CAB puts them, and the client
    // started after the installation asks whether to start the kiosk.
    EXPECT_TRUE(ServeUntil([] {
        return DeviceFileExists(L"\\Program Files\\Marivant\\customicons\\x.ico")
            && DeviceFileExists(L"\\windows\\kd_bkimagefile");
    }, 120000));
    EXPECT_EQ("first icon", DeviceFileBytes(L"\\Program Files\\Marivant\\customicons\\x.ico"));
    EXPECT_EQ(TinyBitmap(), DeviceFileBytes(L"\\windows\\kd_bkimagefile"));
    EXPECT_EQ(deviceFile, DeviceFileBytes(L"\\windows\\wddevice.cfg"));
    for (const wchar_t* file : {L"MarivantClient.exe", L"Vistrel.exe", L"Autorun.exe", L"instgate.cab"})
        EXPECT_TRUE(DeviceFileExists((std::wstring(L"\\Program Files\\Marivant\\") + file).c_str()));
    ASSERT_EQ("Marivant Installation", WaitForInstallationEnd(60000));
    ForegroundWindowInfo front = {};
    EXPECT_TRUE(DeviceForeground(&front));
    EXPECT_TRUE(Text16Equal(front.ExePath, W16("\\Program Files\\Marivant\\MarivantClient.exe")));

    // Continue starts the kiosk.
    ASSERT_TRUE(RunOnDevice(L"\\windows\\mvupd.exe", L"/sendkey down 13"));
    ASSERT_TRUE(RunOnDevice(L"\\windows\\mvupd.exe", L"/sendkey up 13"));
    ASSERT_TRUE(ServeUntil([] { return DeviceFileExists(kCleanExitMarker); }, 60000))
        << "the kiosk did not start";

    // The pre-update module with the device's code ends it.
    PostMessageA(m_main, WM_COMMAND, kCreatePreflow, 0);
    ASSERT_TRUE(AnswerCodeBox("2468"));
    const std::string module = In("results\\Plant.north_Preflow.exe");
    EXPECT_EQ("Created " + module, NextMessage());
    ASSERT_TRUE(CopyFileToDevice(std::wstring(module.begin(), module.end()).c_str(),
                                 L"\\windows\\temp\\preupdate.exe"));
    ASSERT_TRUE(RunOnDevice(L"\\windows\\temp\\preupdate.exe", L""));
    EXPECT_TRUE(ServeUntil([] { return !DeviceFileExists(kCleanExitMarker); }, 60000))
        << "the module did not end the kiosk";
    DeleteFileW(DeviceRootPath(L"\\windows\\temp\\preupdate.exe").c_str());
}

// A build that cannot be sound says why and stops; nothing of an earlier
// build is taken for its result.
TEST_F(BuildPipeline, RefusalsAndFailuresStopTheBuild)
{
    const std::string iconNotCopied =
        m_dir.File("a\\x.ico") + " cannot be copied to " + In("customicons\\x.ico") + ".";
    // Rows that stop before install.inf and wddevice.cfg are written.
    const bool writesNothing = true;
    const struct {
        const char* what;
        std::function<void(CProjectSettings&)> prepare;
        std::string message;
        bool writesNothing;
    } rows[] = {
        {"empty admin code",
         [](CProjectSettings& p) { p.Admin.AdminCode[0] = 0; },
         BuildAdminCodeProblem(""), writesNothing},
        {"admin code longer than the keypad takes",
         [](CProjectSettings& p) {
             CopyAnsi(p.Admin.AdminCode, sizeof p.Admin.AdminCode, std::string(33, '1').c_str());
         },
         BuildAdminCodeProblem(std::string(33, '1')), writesNothing},
        {"admin code with other characters than digits",
         [](CProjectSettings& p) {
             CopyAnsi(p.Admin.AdminCode, sizeof p.Admin.AdminCode, "2468 13a");
         },
         BuildAdminCodeProblem("2468 13a"), writesNothing},
        {"missing background image",
         [this](CProjectSettings& p) {
             CopyAnsi(p.Main.BackgroundImagePath, sizeof p.Main.BackgroundImagePath,
                      m_dir.File("none.bmp").c_str());
         },
         "Background image file path does not exist or is not valid.\n\nPlease enter the correct "
         "path and try again.", writesNothing},
        {"background image that cannot be copied (a folder)",
         [this](CProjectSettings& p) {
             CopyAnsi(p.Main.BackgroundImagePath, sizeof p.Main.BackgroundImagePath,
                      m_dir.File("b").c_str());
         },
         m_dir.File("b") + " cannot be copied to " + In("kd_bkimagefile") + ".", false},
        {"missing INF template",
         [this](CProjectSettings&) { DeleteFileA(In("install_template.inf").c_str()); },
         "The template install_template.inf was not found in " + m_studio + ".", writesNothing},
        {"batch file that makes no CAB",
         [this](CProjectSettings&) {
             WriteFileBytes(In("buildcab.bat"), "@echo off\r\nexit /b 0\r\n");
         },
         "buildcab.bat made no CAB file (results\\install.arm.cab).", false},
        {"device settings file that cannot be written",
         [this](CProjectSettings&) { MakeFolder(In("wddevice.cfg")); },
         "The device settings file wddevice.cfg cannot be written", false},
        {"icon of an earlier build in place of one that cannot be copied",
         [this](CProjectSettings&) {
             MakeFolder(In("customicons"));
             WriteFileBytes(In("customicons\\x.ico"), "earlier icon");
             DeleteFileA(m_dir.File("a\\x.ico").c_str());
         },
         iconNotCopied, writesNothing},
        {"icon folder that is a file",
         [this](CProjectSettings&) { WriteFileBytes(In("customicons"), "x"); },
         iconNotCopied, writesNothing},
        {"two icon files of one file name in another letter case",
         [this](CProjectSettings& p) {
             CopyAnsi(p.Main.Applications[1].IconPath, sizeof p.Main.Applications[1].IconPath,
                      m_dir.File("b\\X.ico").c_str());
         },
         "The icons " + m_dir.File("a\\x.ico") + " and " + m_dir.File("b\\X.ico")
             + " have the same file name", writesNothing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CopyStudio();
        // What an earlier build left.
        WriteFileBytes(In("results\\Shop.cab"), "earlier CAB");
        WriteFileBytes(In("appinstall.ini"), "earlier description");
        CProjectSettings project = SampleProject();
        row.prepare(project);
        const std::vector<std::string> before = FilesIn(m_studio);
        Open(WriteProject("Shop.mpj", project));
        PostMessageA(m_main, WM_COMMAND, kBuild, 0);
        const std::string message = NextMessage();
        EXPECT_NE(std::string::npos, message.find(row.message)) << message;
        EXPECT_FALSE(FileExists(In("results\\Shop.cab")) && ReadFileBytes(In("results\\Shop.cab")) != "earlier CAB");
        EXPECT_EQ("earlier description", ReadFileBytes(In("appinstall.ini")));
        EXPECT_FALSE(FileExists(In("results\\install.arm.cab")));
        // Nothing beside the studio was deleted, and no template was made up.
        for (const std::string& name : before)
            EXPECT_TRUE(FileExists(In(name))) << name;
        if (std::string(row.what) == "missing INF template") {
            EXPECT_FALSE(FileExists(In("install_template.inf")));
        }
        if (row.writesNothing) {
            EXPECT_FALSE(FileExists(In("install.inf")));
            EXPECT_FALSE(FileExists(In("wddevice.cfg")));
        }
        Close();
    }
}

// The build never deletes or overwrites a file it reads: an input that is
// one of its own files, by whatever path, stops it before anything is
// deleted, naming the file, and stays as it was.
TEST_F(BuildPipeline, AnInputAmongTheBuildsOwnFilesStopsTheBuildAndIsKept)
{
    const struct {
        const char* what;
        // Sets the input up; gives the project's path and the input's, as
        // the project names it.
        std::function<std::pair<std::string, std::string>(CProjectSettings&)> prepare;
        std::string lost;  // how the message goes on after the input's path
    } rows[] = {
        {"background image chosen from the copy an earlier build left",
         [this](CProjectSettings& p) {
             const std::string image = In("kd_bkimagefile");
             WriteFileBytes(image, TinyBitmap('\x33'));
             CopyAnsi(p.Main.BackgroundImagePath, sizeof p.Main.BackgroundImagePath,
                      ShortPath(image).c_str());
             return std::make_pair(m_dir.File("Shop.mpj"), ShortPath(image));
         },
         ", which the build reads, would be replaced: the build writes " + In("kd_bkimagefile")
             + " anew."},
        {"icon in the icon folder, by another letter case",
         [this](CProjectSettings& p) {
             MakeFolder(In("customicons"));
             WriteFileBytes(In("customicons\\mine.ico"), "an icon put there by hand");
             const std::string icon = In("CUSTOMICONS\\Mine.ico");
             CopyAnsi(p.Main.Applications[2].IconPath, sizeof p.Main.Applications[2].IconPath,
                      icon.c_str());
             return std::make_pair(m_dir.File("Shop.mpj"), icon);
         },
         ", which the build reads, would be deleted: the build empties the folder "
             + In("customicons") + " first."},
        {"project saved as the device settings file",
         [this](CProjectSettings&) {
             return std::make_pair(In("wddevice.cfg"), In("wddevice.cfg"));
         },
         ", which the build reads, would be replaced: the build writes " + In("wddevice.cfg")
             + " anew."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CopyStudio();
        CProjectSettings project = SampleProject();
        const auto [projectPath, input] = row.prepare(project);
        ASSERT_EQ(0, project.SaveToFile(projectPath.c_str()));
        const std::string bytes = ReadFileBytes(input);
        ASSERT_NE("", bytes);
        Open(projectPath);
        PostMessageA(m_main, WM_COMMAND, kBuild, 0);
        const std::string message = NextMessage();
        EXPECT_EQ(0u, message.find(input + row.lost)) << message;
        EXPECT_EQ(bytes, ReadFileBytes(input));
        EXPECT_FALSE(FileExists(In("results\\install.arm.cab")));
        Close();
    }
}

// One icon file is one icon, whatever path names it: it is copied once.
TEST_F(BuildPipeline, OneIconFileByTwoPathsIsOneIcon)
{
    CProjectSettings project = SampleProject();
    project.Main.BackgroundImagePath[0] = 0;
    const std::string icons[] = {m_dir.File("a\\..\\a\\x.ico"), Upper(m_dir.File("a\\x.ico")),
                                 ShortPath(m_dir.File("a")) + "\\x.ico"};
    ASSERT_NE(m_dir.File("a\\x.ico"), icons[2]);
    for (const std::string& icon : icons) {
        CAppObject app = project.Main.Applications[0];
        CopyAnsi(app.IconPath, sizeof app.IconPath, icon.c_str());
        project.Main.Applications.push_back(app);
    }
    Open(WriteProject("Shop.mpj", project));
    PostMessageA(m_main, WM_COMMAND, kBuild, 0);
    HWND folder = OutputFolderWindow(120000);
    ASSERT_NE(nullptr, folder) << "the build did not end: " << NextMessage(kExeCaption, IDOK, 1000);
    PostMessageA(folder, WM_CLOSE, 0, 0);
    Close();
    EXPECT_EQ(std::vector<std::string>{"x.ico: first icon"},
              CabMembers(In("results\\Shop.cab"), m_dir.File("unpacked"), {"x.ico", "X.ICO"}));
}

// The CAB is the judge: a batch file whose last step fails after the CAB
// was made still gives a build.
TEST_F(BuildPipeline, ABatchFileEndingInAnErrorCountsByItsCab)
{
    WriteFileBytes(In("buildcab.bat"), ReadFileBytes(In("buildcab.bat")) + "exit /b 3\r\n");
    CProjectSettings project = SampleProject();
    project.Main.BackgroundImagePath[0] = 0;
    Open(WriteProject("Shop.mpj", project));
    PostMessageA(m_main, WM_COMMAND, kBuild, 0);
    HWND folder = OutputFolderWindow(120000);
    ASSERT_NE(nullptr, folder);
    PostMessageA(folder, WM_CLOSE, 0, 0);
    EXPECT_TRUE(FileExists(In("results\\Shop.cab")));
    // Without a background image the INF names none and none is copied.
    EXPECT_EQ(std::string::npos, ReadFileBytes(In("install.inf")).find("kd_bkimagefile"));
    EXPECT_FALSE(FileExists(In("kd_bkimagefile")));
    Close();
}

// Files kept read-only (under version control, say) give read-only copies.
// What one project's build left never stands in for the next project's
// icon or background image.
TEST_F(BuildPipeline, ReadOnlyFilesOfOneBuildNeverStandInForTheNext)
{
    const struct {
        const char* project;
        const char* icon;
        char imageFill;
    } builds[] = {
        {"First.mpj", "first project's icon", '\x11'},
        {"Second.mpj", "second project's icon", '\x22'},
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.project);
        const std::string folder = m_dir.File(build.project) + ".files";
        MakeFolder(folder);
        const std::string icon = folder + "\\x.ico", image = folder + "\\back.bmp";
        WriteFileBytes(icon, build.icon);
        WriteFileBytes(image, TinyBitmap(build.imageFill));
        for (const std::string& file : {icon, image})
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
        CProjectSettings project;
        CopyAnsi(project.Admin.AdminCode, sizeof project.Admin.AdminCode, "2468");
        CopyAnsi(project.Main.BackgroundImagePath, sizeof project.Main.BackgroundImagePath,
                 image.c_str());
        CAppObject app;
        CopyAnsi(app.Name, sizeof app.Name, "Test App");
        CopyAnsi(app.Path, sizeof app.Path, "\\Program Files\\TestApp\\testapp.exe");
        CopyAnsi(app.IconPath, sizeof app.IconPath, icon.c_str());
        project.Main.Applications.push_back(app);
        Open(WriteProject(build.project, project));
        PostMessageA(m_main, WM_COMMAND, kBuild, 0);
        HWND output = OutputFolderWindow(120000);
        ASSERT_NE(nullptr, output) << "the build did not end: " << NextMessage(kExeCaption, IDOK, 1000);
        PostMessageA(output, WM_CLOSE, 0, 0);
        Close();
        EXPECT_EQ(std::vector<std::string>{}, FilesIn(In("customicons"))) << "emptied after the build";
        const std::string cab = In("results\\" + ProjectName(build.project) + ".cab");
        EXPECT_EQ((std::vector<std::string>{"kd_bkimagefile: " + TinyBitmap(build.imageFill),
                                             std::string("x.ico: ") + build.icon}),
                  CabMembers(cab, m_dir.File("unpacked"), {"kd_bkimagefile", "x.ico"}));
    }
}

// The CAB is built before the notice; only Continue installs it.
TEST_F(BuildPipeline, InstallRunsOnlyAfterTheNoticeIsContinued)
{
    const struct {
        int answer;
        bool installed;
    } answers[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.answer == IDOK ? "Continue" : "Cancel");
        CopyStudio();
        SetPreferences(false);
        WriteFileBytes(In("installcab.bat"), kInstallMark);
        CProjectSettings project = SampleProject();
        project.Main.BackgroundImagePath[0] = 0;
        Open(WriteProject("Shop.mpj", project));
        PostMessageA(m_main, WM_COMMAND, kInstall, 0);
        HWND notice = m_process.WaitForWindow("Marivant CAB Installation", 120000);
        ASSERT_NE(nullptr, notice);
        EXPECT_TRUE(FileExists(In("results\\Shop.cab"))) << "built first";
        PostMessageA(notice, WM_COMMAND, answer.answer, 0);
        if (answer.installed) {
            EXPECT_TRUE(ServeUntil([&] { return FileExists(In("installcab.ran")); }, 60000));
        }
        // Ends only once the command has returned.
        Close();
        EXPECT_EQ(answer.installed, FileExists(In("installcab.ran")));
    }
}

// The project is saved first: a read-only project file stops both, before
// anything is built.
TEST_F(BuildPipeline, AReadOnlyProjectStopsBuildAndInstall)
{
    SetPreferences(false);
    WriteFileBytes(In("installcab.bat"), kInstallMark);
    const std::string path = WriteProject("Shop.mpj", SampleProject());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string warning = "Warning: Project file \"" + path + "\" is read-only. ";
    // The warning comes before the main window.
    ASSERT_TRUE(m_process.Start(In("MarivantStudio.exe"), "\"" + path + "\"", m_studio));
    EXPECT_EQ(warning + "Any changes to the project will not be saved.", NextMessage());
    m_main = m_process.MainWindow();
    ASSERT_NE(nullptr, m_main);
    for (UINT command : {kBuild, kInstall}) {
        SCOPED_TRACE(command == kBuild ? "Build" : "Install");
        PostMessageA(m_main, WM_COMMAND, command, 0);
        EXPECT_EQ(warning + "Please ensure that the project file is writable before saving.",
                  NextMessage());
    }
    Close();
    for (const char* file : {"install.inf", "wddevice.cfg", "results\\Shop.cab", "installcab.ran"})
        EXPECT_FALSE(FileExists(In(file))) << file;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BuildPipeline, InstallWithoutAProjectWarnsAndBuildsNothing)
{
    Open("");
    PostMessageA(m_main, WM_COMMAND, kInstall, 0);
    EXPECT_EQ("Create a New project or Open an existing project file.\r\n\r\nNote: Marivant "
              "project files have .mpj extension.",
              NextMessage("Marivant Studio", IDOK, 20000));
    EXPECT_FALSE(FileExists(In("install.inf")));
    Close();
}

// The module's "CODE" resources: id, language and bytes of each.
std::vector<std::string> CodeResources(const std::string& module)
{
    std::vector<std::string> found;
    HMODULE image = LoadLibraryExA(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image)
        return {"(cannot be loaded)"};
    EnumResourceNamesA(image, "CODE", [](HMODULE m, LPCSTR type, LPSTR name, LONG_PTR list) {
        return EnumResourceLanguagesA(m, type, name, [](HMODULE m, LPCSTR type, LPCSTR name,
                                                        WORD language, LONG_PTR list) {
            HRSRC resource = FindResourceExA(m, type, name, language);
            const char* data = static_cast<const char*>(LockResource(LoadResource(m, resource)));
            reinterpret_cast<std::vector<std::string>*>(list)->push_back(
                std::to_string(reinterpret_cast<UINT_PTR>(name)) + "/" + std::to_string(language)
                + ":" + std::string(data, SizeofResource(m, resource)));
            return TRUE;
        }, list);
    }, reinterpret_cast<LONG_PTR>(&found));
    FreeLibrary(image);
    return found;
}

TEST_F(BuildPipeline, PreflowModuleCarriesTheOldCodeAsItsOneCodeResource)
{
    Open("");
    PostMessageA(m_main, WM_COMMAND, kCreatePreflow, 0);
    EXPECT_EQ("Please first open a project.", NextMessage(kExeCaption, IDOK, 20000));
    Close();

    Open(WriteProject("Shop.mpj", CProjectSettings()));
    const std::string module = In("results\\Shop_Preflow.exe");
    const struct {
        const char* code;
        std::string message;
        std::string resource;
    } rows[] = {
        {"1234", "Created " + module, std::string("131/1033:1\0002\0003\0004\0\0\0", 19)},
        {"5678", "Created " + module, std::string("131/1033:5\0006\0007\0008\0\0\0", 19)},
        {"1234567890123456789012345678901234567890123456789012345678901234",
         "The security code has more than 63 digits", std::string("131/1033:5\0006\0007\0008\0\0\0", 19)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        PostMessageA(m_main, WM_COMMAND, kCreatePreflow, 0);
        ASSERT_TRUE(AnswerCodeBox(row.code));
        EXPECT_EQ(0u, NextMessage(kExeCaption, IDOK, 20000).find(row.message));
        EXPECT_EQ(std::vector<std::string>{row.resource}, CodeResources(module));
    }
    Close();

    // A project file without an extension names no module.
    const std::string bare = m_dir.File("Shop");
    CProjectSettings().SaveToFile(bare.c_str());
    DeleteFileA(module.c_str());
    Open(bare);
    PostMessageA(m_main, WM_COMMAND, kCreatePreflow, 0);
    ASSERT_TRUE(AnswerCodeBox("1234"));
    EXPECT_EQ(0u, NextMessage(kExeCaption, IDOK, 20000).find("The module is named after the project file"));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(In("results")));
    Close();

    // Without the helper beside the studio there is nothing to write into.
    DeleteFileA(In("Preflow.exe").c_str());
    Open(WriteProject("Shop.mpj", CProjectSettings()));
    PostMessageA(m_main, WM_COMMAND, kCreatePreflow, 0);
    ASSERT_TRUE(AnswerCodeBox("1234"));
    EXPECT_EQ("Preflow.exe cannot be created, GetLastError returned 2.",
              NextMessage(kExeCaption, IDOK, 20000));
    EXPECT_EQ(std::vector<std::string>{}, FilesIn(In("results")));
    Close();
}

// The merge dialog in the running studio, driven as a user drives it.
class MergeCabs : public BuildPipeline {
protected:
    static constexpr int kAdd = 1149, kRemove = 1150, kUp = 1160, kDown = 1161, kBrowse = 1152;
    static constexpr int kList = 1148, kOutput = 1151;

    HWND OpenDialog()
    {
        PostMessageA(m_main, WM_COMMAND, kMerge, 0);
        return m_process.WaitForWindow("Merge Multiple Cabs", 20000);
    }
    // The list's items in their order.
    static std::vector<std::string> Listed(HWND dialog)
    {
        HWND list = GetDlgItem(dialog, kList);
        std::vector<std::string> items;
        // Asked for in UTF-16: the text crosses between the processes whole.
        for (LRESULT i = 0; i < SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[2 * MAX_PATH] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            char narrow[4 * MAX_PATH] = {};
            WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
            items.push_back(narrow);
        }
        return items;
    }
    // The file dialog of that title, answered with the path.
    bool Choose(const char* title, const std::string& path)
    {
        HWND dialog = m_process.WaitForWindow(title, 20000);
        if (dialog)
            ChooseFile(path)(dialog);
        return dialog != nullptr;
    }
    // Whether the focus of the studio's window is in the control.
    bool Focused(HWND dialog, int id)
    {
        return ServeUntil([&] {
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)
                && info.hwndFocus == GetDlgItem(dialog, id);
        }, 5000);
    }
    void Remember(const std::vector<std::string>& cabs, const std::string& output)
    {
        MultiCabConfig config;
        config.cabPaths = cabs;
        config.outputPath = output;
        ASSERT_TRUE(SaveMultiCabConfig(In("multicab.cfg").c_str(), config));
    }
    // A merge of the list, as the dialog opens on it: the message that it
    // ends with (the overwrite question, when the output exists, answered
    // Yes). The list stays as it was.
    std::string MergeOnce(const std::vector<std::string>& cabs, const std::string& output)
    {
        Remember(cabs, output);
        Open("");
        HWND dialog = OpenDialog();
        EXPECT_NE(nullptr, dialog);
        const bool replaces = FileExists(output);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        if (replaces) {
            EXPECT_EQ(output + " already exists. Would you like to overwrite this file?",
                      NextMessage(kExeCaption, IDYES, 20000));
        }
        const std::string message = NextMessage();
        EXPECT_EQ(cabs, Listed(dialog)) << "the list stays";
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        Close();
        return message;
    }
    std::string Cab(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.File(name);
        MakeFolder(std::filesystem::path(path).parent_path());
        WriteFileBytes(path, bytes);
        return path;
    }
};

TEST_F(MergeCabs, JoinsTheListedCabsInTheirOrderAndRemembersTheList)
{
    const std::string a = Cab("A.cab", "the first CAB"), b = Cab("B.cab", "the second CAB");
    const std::string merged = m_dir.File("merged.cab");
    Remember({a, b}, merged);
    Open("");

    HWND dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog);
    HWND list = GetDlgItem(dialog, kList);
    ASSERT_EQ((std::vector<std::string>{a, b}), Listed(dialog));
    EXPECT_EQ(merged, EditText(GetDlgItem(dialog, kOutput)));
    // B moved up; Up on the first and Down on the last change nothing.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, kUp, 0);
    SendMessageA(dialog, WM_COMMAND, kUp, 0);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, kDown, 0);

    SetDlgItemTextA(dialog, kOutput, merged.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ("Merge completed. Please check the output folder.", NextMessage());

    const std::string inf = ReadFileBytes(In("multicab.inf"));
    EXPECT_NE(std::string::npos, inf.find("B.cab=1\r\r\nA.cab=1\r\r\n")) << inf;
    EXPECT_NE(std::string::npos,
              inf.find("HKCU,Software\\ChainedCabs\\MultiCab,1,0x00010000,\\MultiCab\\B.cab\r\r\n"
                       "HKCU,Software\\ChainedCabs\\MultiCab,2,0x00010000,\\MultiCab\\A.cab\r\r\n"))
        << inf;
    // The merged CAB carries both, as they were.
    EXPECT_EQ((std::vector<std::string>{"A.cab: the first CAB", "B.cab: the second CAB"}),
              CabMembers(merged, m_dir.File("unpacked"), {"A.cab", "B.cab"}));

    // A second merge asks before it replaces the output; No keeps it and
    // puts the focus on the output's name.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(merged + " already exists. Would you like to overwrite this file?",
              NextMessage(kExeCaption, IDNO, 20000));
    EXPECT_TRUE(Focused(dialog, kOutput));

    // Escape saves the list in its new order.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ServeUntil([&] { return !IsWindow(dialog); }, 10000);
    const MultiCabConfig saved = LoadMultiCabConfig(In("multicab.cfg").c_str());
    EXPECT_EQ((std::vector<std::string>{b, a}), saved.cabPaths);
    EXPECT_EQ(merged, saved.outputPath);
    Close();
}

// Remove, Up and Down on the selected item; Add and the output's Browse
// with the file dialogs; the output path that a close keeps.
TEST_F(MergeCabs, ListCommandsAddAndBrowse)
{
    const std::string a = Cab("A.cab", "A"), b = Cab("B.cab", "B"), c = Cab("C.cab", "C");
    const std::string d = Cab("D.cab", "D");
    Remember({a, b, c}, m_dir.File("merged.cab"));
    Open("");
    HWND dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog);
    HWND list = GetDlgItem(dialog, kList);

    const struct {
        const char* what;
        int selected;
        int command;
        std::vector<std::string> after;
        int selectedAfter;
    } steps[] = {
        {"Up on the first", 0, kUp, {a, b, c}, 0},
        {"Down on the last", 2, kDown, {a, b, c}, 2},
        {"Up without a selection", -1, kUp, {a, b, c}, -1},
        {"Down without a selection", -1, kDown, {a, b, c}, -1},
        {"Remove without a selection", -1, kRemove, {a, b, c}, -1},
        {"Down on the first", 0, kDown, {b, a, c}, 1},
        {"Up on the last", 2, kUp, {b, c, a}, 1},
        {"Remove", 1, kRemove, {b, a}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SendMessageA(list, LB_SETCURSEL, step.selected, 0);
        SendMessageA(dialog, WM_COMMAND, step.command, 0);
        EXPECT_EQ(step.after, Listed(dialog));
        EXPECT_EQ(step.selectedAfter, SendMessageA(list, LB_GETCURSEL, 0, 0));
    }

    std::string upper = a;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    const struct {
        std::string chosen;
        std::string message;
        std::vector<std::string> after;
    } adds[] = {
        {m_dir.File("missing.cab"), "Path " + m_dir.File("missing.cab") + " does not exist.", {b, a}},
        {upper, upper + " already added.", {b, a}},
        {ShortPath(a), ShortPath(a) + " already added.", {b, a}},
        {d, "", {b, a, d}},
    };
    for (const auto& add : adds) {
        SCOPED_TRACE(add.chosen);
        PostMessageA(dialog, WM_COMMAND, kAdd, 0);
        ASSERT_TRUE(Choose("Select cab file to merge", add.chosen));
        if (!add.message.empty()) {
            EXPECT_EQ(add.message, NextMessage(kExeCaption, IDOK, 20000));
        }
        EXPECT_TRUE(ServeUntil([&] { return Listed(dialog) == add.after; }, 10000))
            << testing::PrintToString(Listed(dialog));
    }

    const struct {
        const char* typed;
        const char* output;
    } browses[] = {
        {"out", "out.cab"},
        {"upper.CAB", "upper.CAB"},
        {"plaincab", "plaincab"},
    };
    for (const auto& browse : browses) {
        SCOPED_TRACE(browse.typed);
        PostMessageA(dialog, WM_COMMAND, kBrowse, 0);
        ASSERT_TRUE(Choose("Enter Merged Output File Name", m_dir.File(browse.typed)));
        EXPECT_TRUE(ServeUntil([&] {
            return EditText(GetDlgItem(dialog, kOutput)) == m_dir.File(browse.output);
        }, 10000)) << EditText(GetDlgItem(dialog, kOutput));
    }

    // A path typed but not merged is not kept: the close saves the one
    // that Browse gave.
    SetDlgItemTextA(dialog, kOutput, m_dir.File("typed.cab").c_str());
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(ServeUntil([&] { return !IsWindow(dialog); }, 10000));
    const MultiCabConfig saved = LoadMultiCabConfig(In("multicab.cfg").c_str());
    EXPECT_EQ((std::vector<std::string>{b, a, d}), saved.cabPaths);
    EXPECT_EQ(m_dir.File("plaincab"), saved.outputPath);

    // Reopened, the dialog shows what the close kept.
    dialog = OpenDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ((std::vector<std::string>{b, a, d}), Listed(dialog));
    EXPECT_EQ(m_dir.File("plaincab"), EditText(GetDlgItem(dialog, kOutput)));
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    Close();
}

// A merge that cannot be sound says why, builds nothing and keeps the list.
TEST_F(MergeCabs, RefusalsBuildNothingAndKeepTheList)
{
    const std::string merged = m_dir.File("merged.cab");
    const std::string first = Cab("a\\app.cab", "one app"), second = Cab("b\\APP.cab", "another app");
    const std::string a = Cab("A.cab", "A");
    const std::string longName = Cab("a long name.cab", "long-named");
    const std::string shortName = ShortPath(longName);
    ASSERT_NE(longName, shortName);
    const auto twice = [](const std::string& first, const std::string& second) {
        return first + " is listed twice (the second time as " + second
            + ").\n\nPlease remove it once from the list, then merge again.";
    };
    const struct {
        const char* what;
        std::vector<std::string> cabs;
        std::string output;
        std::string message;
    } rows[] = {
        {"an empty list", {}, merged, "Please input the cab files to merge."},
        {"no output path", {a}, "", "Please enter path of the merged output file."},
        {"two CABs of one file name", {a, first, second}, merged,
         first + " and " + second + " have the same file name"},
        {"one CAB listed twice", {first, a, first}, merged, twice(first, first)},
        {"one CAB listed twice, by its short name", {longName, a, shortName}, merged,
         twice(longName, shortName)},
        {"a missing CAB listed twice", {m_dir.File("gone.cab"), Upper(m_dir.File("gone.cab"))},
         merged, twice(m_dir.File("gone.cab"), Upper(m_dir.File("gone.cab")))},
        {"a CAB that is gone", {a, m_dir.File("gone.cab")}, merged,
         m_dir.File("gone.cab") + " cannot be copied to " + In("multicab\\gone.cab") + "."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string message = MergeOnce(row.cabs, row.output);
        EXPECT_EQ(0u, message.find(row.message)) << message;
        EXPECT_FALSE(FileExists(merged));
        EXPECT_FALSE(FileExists(In("multicab.arm.cab")));
    }
}

// The merge never deletes or replaces a CAB it was given: one that lies in
// the copy folder it empties, or that is a file it writes, by whatever path,
// stops it before anything is deleted, naming the CAB, and stays as it was.
TEST_F(MergeCabs, ACabThatTheMergeWouldDeleteOrReplaceIsRefusedAndKept)
{
    const std::string merged = m_dir.File("merged.cab"), other = Cab("other.cab", "other");
    const auto putLeftovers = [this] {
        WriteFileBytes(In("multicab\\kept.cab"), "kept");
        WriteFileBytes(In("multicab\\a long kept name.cab"), "kept, long-named");
        WriteFileBytes(In("multicab.arm.cab"), "an earlier merged CAB");
    };
    putLeftovers();
    const std::string deleted = ", which the merge reads, would be deleted: the merge empties the "
                                "folder " + In("multicab") + " first.";
    const auto replaced = [](const std::string& file) {
        return ", which the merge reads, would be replaced: the merge writes " + file + " anew.";
    };
    const struct {
        const char* what;
        std::string cab;
        std::string output;
        std::string message;  // after the CAB's path
    } rows[] = {
        {"a CAB in the copy folder", In("multicab\\kept.cab"), merged, deleted},
        {"through ..", In("multicab\\..\\multicab\\kept.cab"), merged, deleted},
        {"in another letter case", In("MULTICAB\\Kept.cab"), merged, deleted},
        {"by its short name", ShortPath(In("multicab\\a long kept name.cab")), merged, deleted},
        {"the merged CAB that the batch file makes", In("multicab.arm.cab"), merged,
         replaced(In("multicab.arm.cab"))},
        {"the output", other, Upper(other), replaced(Upper(other))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        putLeftovers();
        const std::string bytes = ReadFileBytes(row.cab);
        ASSERT_NE("", bytes);
        const std::vector<std::string> copies = FilesIn(In("multicab"));
        const std::vector<std::string> cabs =
            row.output == merged ? std::vector<std::string>{other, row.cab}
                                 : std::vector<std::string>{row.cab};
        EXPECT_EQ(0u, MergeOnce(cabs, row.output).find(row.cab + row.message));
        EXPECT_EQ(bytes, ReadFileBytes(row.cab));
        EXPECT_EQ(copies, FilesIn(In("multicab")));
        EXPECT_FALSE(FileExists(merged));
    }
}

// Each merge copies its CABs afresh: a copy that an earlier merge left
// (read-only when its CAB was) never stands in for one that cannot be
// copied now.
TEST_F(MergeCabs, EachMergeStartsFromAnEmptyCopyFolder)
{
    const std::string merged = m_dir.File("merged.cab");
    const std::string a = Cab("A.cab", "A"), oldB = Cab("old\\B.cab", "the old B");
    SetFileAttributesA(oldB.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string newB = Cab("new\\B.cab", "the new B");
    const std::string completed = "Merge completed. Please check the output folder.";

    EXPECT_EQ(completed, MergeOnce({a, oldB}, merged));
    EXPECT_EQ((std::vector<std::string>{"A.cab: A", "B.cab: the old B"}),
              CabMembers(merged, m_dir.File("unpacked"), {"A.cab", "B.cab"}));

    EXPECT_EQ(completed, MergeOnce({a, newB}, merged));
    EXPECT_EQ((std::vector<std::string>{"A.cab: A", "B.cab: the new B"}),
              CabMembers(merged, m_dir.File("unpacked"), {"A.cab", "B.cab"}));

    DeleteFileA(newB.c_str());
    EXPECT_EQ(0u, MergeOnce({a, newB}, merged).find(newB + " cannot be copied to "
                                                     + In("multicab\\B.cab") + "."));
    EXPECT_EQ(std::vector<std::string>{"A.cab"}, FilesIn(In("multicab")));
    EXPECT_EQ((std::vector<std::string>{"A.cab: A", "B.cab: the new B"}),
              CabMembers(merged, m_dir.File("unpacked"), {"A.cab", "B.cab"}))
        << "the earlier merged CAB is left as it was";
    SetFileAttributesA(oldB.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
