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
std::string TinyBitmap()
{
    std::string bmp = std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0"
                                  "\x01\0\x18\0\0\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                  54);
    return bmp + std::string(16, '\x7f');
}

class BuildPipeline : public InstalledStudio {
protected:
    // A project with two custom icons of one file name, a device icon, a
    // background image and an admin code.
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
        const char* icons[] = {"a\\x.ico", "b\\x.ico", ""};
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
    EXPECT_EQ(std::string::npos, deviceFile.find("2468"));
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
    const struct {
        const char* what;
        std::function<void(CProjectSettings&)> prepare;
        std::string message;
    } rows[] = {
        {"empty admin code",
         [](CProjectSettings& p) { p.Admin.AdminCode[0] = 0; },
         BuildAdminCodeProblem("")},
        {"admin code longer than the keypad takes",
         [](CProjectSettings& p) {
             CopyAnsi(p.Admin.AdminCode, sizeof p.Admin.AdminCode, std::string(33, '1').c_str());
         },
         BuildAdminCodeProblem(std::string(33, '1'))},
        {"admin code with other characters than digits",
         [](CProjectSettings& p) {
             CopyAnsi(p.Admin.AdminCode, sizeof p.Admin.AdminCode, "2468 13a");
         },
         BuildAdminCodeProblem("2468 13a")},
        {"missing background image",
         [this](CProjectSettings& p) {
             CopyAnsi(p.Main.BackgroundImagePath, sizeof p.Main.BackgroundImagePath,
                      m_dir.File("none.bmp").c_str());
         },
         "Background image file path does not exist or is not valid.\n\nPlease enter the correct "
         "path and try again."},
        {"missing INF template",
         [this](CProjectSettings&) { DeleteFileA(In("install_template.inf").c_str()); },
         "The template install_template.inf was not found in " + m_studio + "."},
        {"batch file that makes no CAB",
         [this](CProjectSettings&) {
             WriteFileBytes(In("buildcab.bat"), "@echo off\r\nexit /b 0\r\n");
         },
         "buildcab.bat made no CAB file (results\\install.arm.cab)."},
        {"device settings file that cannot be written",
         [this](CProjectSettings&) { MakeFolder(In("wddevice.cfg")); },
         "The device settings file wddevice.cfg cannot be written"},
        {"icon of an earlier build in place of one that cannot be copied",
         [this](CProjectSettings&) {
             MakeFolder(In("customicons"));
             WriteFileBytes(In("customicons\\x.ico"), "earlier icon");
             DeleteFileA(m_dir.File("a\\x.ico").c_str());
             DeleteFileA(m_dir.File("b\\x.ico").c_str());
         },
         "buildcab.bat made no CAB file"},
        {"icon folder that is a file",
         [this](CProjectSettings&) { WriteFileBytes(In("customicons"), "x"); },
         "buildcab.bat made no CAB file"},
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
        Close();
    }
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
}

TEST_F(BuildPipeline, MergeJoinsTheListedCabsInTheirOrderAndRemembersTheList)
{
    WriteFileBytes(m_dir.File("A.cab"), "the first CAB");
    WriteFileBytes(m_dir.File("B.cab"), "the second CAB");
    const std::string merged = m_dir.File("merged.cab");
    MultiCabConfig config;
    config.cabPaths = {m_dir.File("A.cab"), m_dir.File("B.cab")};
    config.outputPath = merged;
    ASSERT_TRUE(SaveMultiCabConfig(In("multicab.cfg").c_str(), config));
    Open("");

    PostMessageA(m_main, WM_COMMAND, kMerge, 0);
    HWND dialog = m_process.WaitForWindow("Merge Multiple Cabs", 20000);
    ASSERT_NE(nullptr, dialog);
    HWND list = GetDlgItem(dialog, 1148);
    ASSERT_EQ(2, SendMessageA(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(merged, EditText(GetDlgItem(dialog, 1151)));
    // B moved up; Up on the first and Down on the last change nothing.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, 1160, 0);
    SendMessageA(dialog, WM_COMMAND, 1160, 0);
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    SendMessageA(dialog, WM_COMMAND, 1161, 0);

    SetDlgItemTextA(dialog, 1151, "");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ("Please enter path of the merged output file.", NextMessage(kExeCaption, IDOK, 20000));
    SetDlgItemTextA(dialog, 1151, merged.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ("Merge completed. Please check the output folder.", NextMessage());

    const std::string inf = ReadFileBytes(In("multicab.inf"));
    EXPECT_NE(std::string::npos, inf.find("B.cab=1\r\r\nA.cab=1\r\r\n")) << inf;
    EXPECT_NE(std::string::npos,
              inf.find("HKCU,Software\\ChainedCabs\\MultiCab,1,0x00010000,\\MultiCab\\B.cab\r\r\n"
                       "HKCU,Software\\ChainedCabs\\MultiCab,2,0x00010000,\\MultiCab\\A.cab\r\r\n"))
        << inf;
    // The merged CAB carries both, as they were.
    const std::wstring unpacked = std::filesystem::path(m_dir.File("unpacked")).wstring();
    CreateDirectoryW(unpacked.c_str(), nullptr);
    std::vector<std::string> members;
    std::string error;
    ASSERT_TRUE(cab::ExtractCabinet(std::filesystem::path(merged).wstring(), unpacked, &members, &error))
        << error;
    EXPECT_EQ("the first CAB", ReadFileBytes(m_dir.File("unpacked\\A.cab")));
    EXPECT_EQ("the second CAB", ReadFileBytes(m_dir.File("unpacked\\B.cab")));

    // A second merge asks before it replaces the output; No keeps it.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(merged + " already exists. Would you like to overwrite this file?",
              NextMessage(kExeCaption, IDNO, 20000));

    // Escape saves the list in its new order.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ServeUntil([&] { return !IsWindow(dialog); }, 10000);
    const MultiCabConfig saved = LoadMultiCabConfig(In("multicab.cfg").c_str());
    EXPECT_EQ((std::vector<std::string>{m_dir.File("B.cab"), m_dir.File("A.cab")}), saved.cabPaths);
    EXPECT_EQ(merged, saved.outputPath);
    Close();
}

} // namespace
