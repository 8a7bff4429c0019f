// The File commands: New, Open, Save and Save As, the question about unsaved
// changes and the window title; and the ways in which a user's work could
// get lost, each closed.
#include "StudioWindowSupport.h"

#include "ProjectFile.h"
#include "ProjectPathText.h"
#include "StudioResources.h"

#include <functional>

namespace {

class ProjectCommands : public StudioWindowTest {
protected:
    void SetUp() override
    {
        StudioWindowTest::SetUp();
        OpenMainWindow();
    }
    // A change on the Toolbox page, which only the pages know of until a store.
    void ChangeAPage()
    {
        SetCheck(kToolbox, IDC_NETWORK_INFORMATION, !Checked(kToolbox, IDC_NETWORK_INFORMATION));
    }
    CProjectSettings ReadBack(const std::string& path)
    {
        CProjectSettings read;
        EXPECT_EQ(0, read.LoadFromFile(path.c_str())) << path;
        return read;
    }
    std::string m_appName = std::string(theApp.m_pszAppName);
};

std::string ReadOnlyRefusal(const std::string& path)
{
    return Message("Warning: Project file \"" + path
                   + "\" is read-only. Please ensure that the project file is writable before "
                     "saving.");
}

std::string WriteFailure(const std::string& path)
{
    return Message("Project file \"" + path
                   + "\" could not be written. The changes are not saved.\n\nPlease check that "
                     "its folder exists and can be written to, then save again.");
}

TEST_F(ProjectCommands, SaveAsksForANameOnceAndGivesItTheExtension)
{
    // Cancelled: nothing is written and the caller hears of success.
    int result = -1;
    EXPECT_EQ(std::vector<std::string>{"Save Project|"},
              Answering({{"Save Project", Press(IDCANCEL)}},
                        [&] { result = m_main->SaveProject(); }));
    EXPECT_EQ(0, result);
    EXPECT_EQ("Marivant Studio", Title());
    EXPECT_STREQ("", g_Project.ProjectPath);
    const struct {
        const char* typed;
        const char* saved;
    } names[] = {{"Plan", "Plan.mpj"}, {"Plan.MPJ", "Plan.MPJ"}, {"Planmpj", "Planmpj"}};
    for (const auto& name : names) {
        m_main = nullptr;
        OpenMainWindow();
        SelectTab(kToolbox);
        SetCheck(kToolbox, IDC_NETWORK_INFORMATION, true);
        // A folder each: Plan.mpj and Plan.MPJ are one file.
        const std::string folder = m_dir.File(name.typed) + ".d";
        MakeFolder(folder);
        const std::string saved = folder + "\\" + name.saved;
        Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(folder + "\\" + name.typed)}});
        EXPECT_EQ("Marivant Studio : " + saved, Title()) << name.typed;
        EXPECT_EQ(1, ReadBack(saved).ToolBox.NetworkInformation) << name.typed;
        EXPECT_STREQ(saved.c_str(), g_Project.ProjectPath) << name.typed;
        EXPECT_EQ(2, g_Project.ProjectOpen) << name.typed;
    }
    // The file exists now: a second Save writes over it without a question.
    ChangeAPage();
    EXPECT_TRUE(Command(ID_SAVE_PROJECT).empty());
    EXPECT_EQ(0, ReadBack(m_dir.File("Planmpj.d\\Planmpj")).ToolBox.NetworkInformation);
}

TEST_F(ProjectCommands, ReadOnlyFileRefusesSaveAndIsNoticedOnOpen)
{
    const std::string path = m_dir.File("Locked.mpj");
    CProjectSettings locked;
    locked.Phone.Enable = 1;
    WriteProject(path, locked);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string before = ReadFileBytes(path);

    EXPECT_EQ((std::vector<std::string>{
                  "Load Project|",
                  Message("Warning: Project file \"" + path
                          + "\" is read-only. Any changes to the project will not be saved.")}),
              Command(ID_OPEN_PROJECT,
                      {{"Load Project", ChooseFile(path)}, {m_appName, Press(IDOK)}}));
    EXPECT_TRUE(Checked(kPhone, IDC_PHONE_SUPPORT));
    EXPECT_EQ("Marivant Studio : " + path, Title());

    ChangeAPage();
    int result = 0;
    EXPECT_EQ(std::vector<std::string>{ReadOnlyRefusal(path)},
              Answering({{m_appName, Press(IDOK)}}, [&] { result = m_main->SaveProject(); }));
    EXPECT_EQ(-1, result);
    EXPECT_EQ(before, ReadFileBytes(path));

    // Save As refuses it too, and any other read-only file, keeping its mark.
    const std::string other = m_dir.File("Locked too.mpj");
    WriteProject(other, locked);
    SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_READONLY);
    for (const std::string& target : {path, other}) {
        EXPECT_EQ((std::vector<std::string>{"Save As Project|", ReadOnlyRefusal(target)}),
                  Command(ID_SAVE_PROJECT_AS,
                          {{"Save As Project", ChooseFile(target)}, {m_appName, Press(IDOK)}}))
            << target;
        EXPECT_EQ(before, ReadFileBytes(target)) << target;
        EXPECT_EQ(DWORD(FILE_ATTRIBUTE_READONLY),
                  GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_READONLY)
            << target;
    }
    SetFileAttributesA(other.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("Marivant Studio : " + path, Title());

    // Yes in the question meets the same refusal and stops the command.
    const std::vector<std::string> seen =
        Command(ID_NEW_PROJECT, {{"Marivant Studio", Press(IDYES)}, {m_appName, Press(IDOK)}});
    EXPECT_EQ((std::vector<std::string>{SaveQuestion("Locked.mpj"), ReadOnlyRefusal(path)}), seen);
    EXPECT_EQ("Marivant Studio : " + path, Title());
    EXPECT_TRUE(Checked(kPhone, IDC_PHONE_SUPPORT));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ProjectCommands, AnUnchangedProjectIsLeftWithoutAQuestion)
{
    const std::string path = m_dir.File("Same.mpj");
    WriteProject(path, CProjectSettings());
    EXPECT_TRUE(Command(ID_NEW_PROJECT).empty());
    EXPECT_EQ((std::vector<std::string>{"Load Project|"}),
              Command(ID_OPEN_PROJECT, {{"Load Project", ChooseFile(path)}}));
    EXPECT_TRUE(Command(ID_NEW_PROJECT).empty());
    // Changed and changed back is unchanged.
    ChangeAPage();
    ChangeAPage();
    EXPECT_TRUE(Command(IDCANCEL).empty());
    EXPECT_FALSE(IsWindowVisible(Main()));
}

// Yes in the question, then Cancel in the file dialog: the command that
// asked stops, the changes stay on the pages, and the next command asks
// again.
TEST_F(ProjectCommands, YesThenACancelledFileDialogStopsTheCommand)
{
    const std::string other = m_dir.File("Other.mpj");
    CProjectSettings otherProject;
    otherProject.Phone.Enable = 1;
    WriteProject(other, otherProject);
    const std::vector<std::string> askedAndCancelled = {SaveQuestion("Untitled"),
                                                        "Save Project|"};
    const struct {
        const char* what;
        UINT command;
    } commands[] = {{"New", ID_NEW_PROJECT}, {"Open", ID_OPEN_PROJECT}, {"Exit", IDCANCEL}};
    ChangeAPage();
    for (const auto& command : commands) {
        EXPECT_EQ(askedAndCancelled,
                  Command(command.command, {{"Marivant Studio", Press(IDYES)},
                                            {"Save Project", Press(IDCANCEL)}}))
            << command.what;
        EXPECT_TRUE(IsWindowVisible(Main())) << command.what;
        EXPECT_TRUE(Checked(kToolbox, IDC_NETWORK_INFORMATION)) << command.what;
        EXPECT_FALSE(Checked(kPhone, IDC_PHONE_SUPPORT)) << command.what;
    }
    // Closing asks once more; No lets it end.
    EXPECT_EQ(std::vector<std::string>{SaveQuestion("Untitled")},
              Close({{"Marivant Studio", Press(IDNO)}}));
    EXPECT_FALSE(IsWindowVisible(Main()));
}

// Yes, then a file name: the project is written and the command goes on.
TEST_F(ProjectCommands, YesThenAFileNameSavesAndGoesOn)
{
    ChangeAPage();
    const std::string path = m_dir.File("Saved.mpj");
    Command(ID_NEW_PROJECT, {{"Marivant Studio", Press(IDYES)}, {"Save Project", ChooseFile(path)}});
    EXPECT_EQ(1, ReadBack(path).ToolBox.NetworkInformation);
    EXPECT_EQ("Marivant Studio", Title());
    EXPECT_FALSE(Checked(kToolbox, IDC_NETWORK_INFORMATION));
    EXPECT_STREQ("Marivant by Velmora", g_Project.Main.TitleText);
    EXPECT_STREQ("", g_Project.ProjectPath);
}

// A write that fails is reported; Save answers -1, the question's Yes
// stops the command, and the changes stay to be saved.
TEST_F(ProjectCommands, AFailedWriteIsReportedAndLosesNothing)
{
    const std::string folder = m_dir.File("gone");
    MakeFolder(folder);
    const std::string path = folder + "\\Plan.mpj";
    WriteProject(path, CProjectSettings());
    Command(ID_OPEN_PROJECT, {{"Load Project", ChooseFile(path)}});
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());

    ChangeAPage();
    int result = 0;
    EXPECT_EQ(std::vector<std::string>{WriteFailure(path)},
              Answering({{m_appName, Press(IDOK)}}, [&] { result = m_main->SaveProject(); }));
    EXPECT_EQ(-1, result);
    EXPECT_EQ((std::vector<std::string>{SaveQuestion("Plan.mpj"), WriteFailure(path)}),
              Command(IDCANCEL, {{"Marivant Studio", Press(IDYES)}, {m_appName, Press(IDOK)}}));
    EXPECT_TRUE(IsWindowVisible(Main()));

    // Save As elsewhere keeps the work.
    const std::string elsewhere = m_dir.File("Elsewhere.mpj");
    Command(ID_SAVE_PROJECT_AS, {{"Save As Project", ChooseFile(elsewhere)}});
    EXPECT_EQ(1, ReadBack(elsewhere).ToolBox.NetworkInformation);
    EXPECT_EQ("Marivant Studio : " + elsewhere, Title());
    EXPECT_TRUE(Command(IDCANCEL).empty());
}

// A file that exists but cannot be read is reported on Open, and a later
// Save asks for a name instead of writing over it.
TEST_F(ProjectCommands, AnUnreadableFileIsReportedAndNotReplaced)
{
    const std::string path = m_dir.File("Empty.mpj");
    WriteFileBytes(path, "");
    const std::string message =
        Message("Project file \"" + path
                + "\" cannot be read: it is empty, damaged or not a project file.\n\nThe "
                  "settings that could be read are shown. Saving asks for a file name, so that "
                  "the file is not replaced unless you choose it.");
    EXPECT_EQ((std::vector<std::string>{"Load Project|", message}),
              Command(ID_OPEN_PROJECT,
                      {{"Load Project", ChooseFile(path)}, {m_appName, Press(IDOK)}}));
    EXPECT_EQ("Marivant Studio", Title());
    EXPECT_EQ(1, g_Project.ProjectOpen);

    ChangeAPage();
    EXPECT_EQ(std::vector<std::string>{"Save Project|"},
              Command(ID_SAVE_PROJECT, {{"Save Project", Press(IDCANCEL)}}));
    EXPECT_EQ("", ReadFileBytes(path));
}

// Save As writes the project as the pages show it to the new file only:
// nothing is asked about the present file, which stays as it was, also
// when the dialog is cancelled.
TEST_F(ProjectCommands, SaveAsWritesOnlyTheNewFile)
{
    EXPECT_TRUE(Command(ID_SAVE_PROJECT_AS).empty());
    const std::string first = m_dir.File("First.mpj"), second = m_dir.File("Second.mpj");
    Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(first)}});
    const std::string firstBytes = ReadFileBytes(first);
    ChangeAPage();
    EXPECT_EQ(std::vector<std::string>{"Save As Project|"},
              Command(ID_SAVE_PROJECT_AS, {{"Save As Project", Press(IDCANCEL)}}));
    EXPECT_EQ(firstBytes, ReadFileBytes(first));
    EXPECT_EQ("Marivant Studio : " + first, Title());

    EXPECT_EQ(std::vector<std::string>{"Save As Project|"},
              Command(ID_SAVE_PROJECT_AS, {{"Save As Project", ChooseFile(second)}}));
    EXPECT_EQ(firstBytes, ReadFileBytes(first));
    EXPECT_EQ(1, ReadBack(second).ToolBox.NetworkInformation);
    EXPECT_EQ("Marivant Studio : " + second, Title());
    EXPECT_STREQ(second.c_str(), g_Project.ProjectPath);
    // The new file holds what the pages show: nothing is left to save.
    EXPECT_TRUE(Command(IDCANCEL).empty());
}

// A name chosen in a save dialog that is another existing file's, the
// extension added: the user is asked first; No shows the dialog again,
// Yes replaces the file. Saving into the project's own file asks nothing.
TEST_F(ProjectCommands, ReplacingAnotherFileIsAskedFirst)
{
    const std::string other = m_dir.File("Other.mpj");
    CProjectSettings otherProject;
    otherProject.Phone.Enable = 1;
    CopyAnsi(otherProject.Admin.AdminCode, sizeof otherProject.Admin.AdminCode, "1357");
    const std::string replace =
        Message("Project file \"" + other + "\" already exists.\n\nDo you want to replace it?");
    const struct {
        const char* what;
        UINT command;
        const char* dialog;
    } rows[] = {
        {"Save of a project without a file", ID_SAVE_PROJECT, "Save Project"},
        {"Save As", ID_SAVE_PROJECT_AS, "Save As Project"},
    };
    for (const auto& row : rows) {
        m_main = nullptr;
        OpenMainWindow();
        WriteProject(other, otherProject);
        const std::string otherBytes = ReadFileBytes(other);
        if (row.command == ID_SAVE_PROJECT_AS)
            Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(m_dir.File("Mine.mpj"))}});
        ChangeAPage();
        const std::string dialog = std::string(row.dialog) + "|";
        EXPECT_EQ((std::vector<std::string>{dialog, replace, dialog}),
                  Command(row.command, {{row.dialog, ChooseFile(m_dir.File("Other"))},
                                        {m_appName, Press(IDNO)},
                                        {row.dialog, Press(IDCANCEL)}}))
            << row.what;
        EXPECT_EQ(otherBytes, ReadFileBytes(other)) << row.what;

        EXPECT_EQ((std::vector<std::string>{dialog, replace}),
                  Command(row.command, {{row.dialog, ChooseFile(m_dir.File("Other"))},
                                        {m_appName, Press(IDYES)}}))
            << row.what;
        const CProjectSettings replaced = ReadBack(other);
        EXPECT_EQ(1, replaced.ToolBox.NetworkInformation) << row.what;
        EXPECT_EQ(0, replaced.Phone.Enable) << row.what;
        EXPECT_EQ("Marivant Studio : " + other, Title()) << row.what;

        ChangeAPage();
        EXPECT_EQ(std::vector<std::string>{"Save As Project|"},
                  Command(ID_SAVE_PROJECT_AS, {{"Save As Project", ChooseFile(other)}}))
            << row.what;
        EXPECT_EQ(0, ReadBack(other).ToolBox.NetworkInformation) << row.what;
    }
}

// The save question is owned by the main window, which takes no input while
// it waits: nothing can be edited meanwhile, and no second question stacked.
TEST_F(ProjectCommands, TheSaveQuestionHoldsTheMainWindow)
{
    const struct {
        const char* what;
        std::function<std::vector<std::string>(std::vector<ModalStep>)> ask;
    } rows[] = {
        {"New", [&](std::vector<ModalStep> steps) { return Command(ID_NEW_PROJECT, steps); }},
        {"Open", [&](std::vector<ModalStep> steps) {
             steps.push_back({"Load Project", Press(IDCANCEL)});
             return Command(ID_OPEN_PROJECT, steps);
         }},
        {"closing", [&](std::vector<ModalStep> steps) { return Close(steps); }},
    };
    for (const auto& row : rows) {
        // Changed from the project as New made it (No leaves Open's change on the page).
        SetCheck(kToolbox, IDC_NETWORK_INFORMATION, true);
        HWND owner = nullptr;
        BOOL mainTakesInput = TRUE;
        const auto look = [&](HWND question) {
            owner = GetWindow(question, GW_OWNER);
            mainTakesInput = IsWindowEnabled(Main());
            Press(IDNO)(question);
        };
        const std::vector<std::string> seen = row.ask({{"Marivant Studio", look}});
        ASSERT_FALSE(seen.empty()) << row.what;
        EXPECT_EQ(SaveQuestion("Untitled"), seen[0]) << row.what;
        EXPECT_EQ(Main(), owner) << row.what;
        EXPECT_FALSE(mainTakesInput) << row.what;
    }
}

// A field that a page refuses (here the Misc page's delay, emptied) stops
// every command that stores the pages, before any question or file dialog:
// the message, and the user on that field; nothing written, the window open.
TEST_F(ProjectCommands, ARefusedFieldStopsEveryCommandThatStores)
{
    const std::string path = m_dir.File("Plan.mpj");
    Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(path)}});
    const std::string saved = ReadFileBytes(path);
    HWND delay = GetDlgItem(Page(kMisc), IDC_STARTUP_DELAY);
    SetWindowTextA(delay, "");
    SetCheck(kMisc, IDC_ENABLE_LOGGING, true);
    const struct {
        const char* what;
        UINT command;
    } commands[] = {
        {"Save", ID_SAVE_PROJECT},          {"Save As", ID_SAVE_PROJECT_AS},
        {"Build", ID_BUILD_PROJECT},        {"Install", ID_INSTALL_CAB},
        {"New", ID_NEW_PROJECT},            {"Open", ID_OPEN_PROJECT},
        {"Exit", IDCANCEL},                 {"closing", 0},
    };
    const std::vector<std::string> refused = {Message("Enter a positive integer.")};
    // The state that a refusal leaves: the user on the refused field.
    const auto onTheField = [&] {
        return m_main->GetTabCtrl().GetCurSel() == kMisc && GetFocus() == delay;
    };
    for (const auto& c : commands) {
        SelectTab(kGeneral);
        const std::vector<ModalStep> steps = {{m_appName, Press(IDOK)}};
        EXPECT_EQ(refused, c.command ? Command(c.command, steps) : Close(steps, onTheField))
            << c.what;
        EXPECT_EQ(saved, ReadFileBytes(path)) << c.what;
        EXPECT_TRUE(IsWindowVisible(Main())) << c.what;
        EXPECT_EQ(kMisc, m_main->GetTabCtrl().GetCurSel()) << c.what;
        EXPECT_EQ(delay, GetFocus()) << c.what;
        EXPECT_TRUE(Checked(kMisc, IDC_ENABLE_LOGGING)) << c.what;
        EXPECT_EQ("Marivant Studio : " + path, Title()) << c.what;
    }
    SetWindowTextA(delay, "20");
    EXPECT_TRUE(Command(ID_SAVE_PROJECT).empty());
    const CProjectSettings written = ReadBack(path);
    EXPECT_EQ(20, written.Misc.StartupDelayAfterReset);
    EXPECT_EQ(1, written.Log.EnableLogging);
}

// A save writes a temporary file beside the project, whose longer name must
// fit the system's limit too: a path at the project's limit is saved, a
// longer one is refused, naming the cause.
TEST_F(ProjectCommands, APathLongerThanAProjectCanBeSavedAtIsRefused)
{
    const std::string folder = m_dir.File("");
    ASSERT_LT(folder.size() + 4, kMaxProjectPath);
    const std::string longest = folder + std::string(kMaxProjectPath - 4 - folder.size(), 'n');
    EXPECT_EQ(std::vector<std::string>{"Save Project|"},
              Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(longest)}}));
    EXPECT_EQ(kMaxProjectPath, strlen(g_Project.ProjectPath));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((longest + ".mpj").c_str()))
        << "saved at the limit";
    DeleteFileA((longest + ".mpj").c_str());

    Command(ID_NEW_PROJECT);
    const std::string name = longest + "n";
    const std::string saved = name + ".mpj";
    EXPECT_EQ((std::vector<std::string>{
                  "Save Project|",
                  Message("The project file name \"" + saved
                          + "\" is too long: a project path holds at most 233 characters, so "
                            "that the file written beside it while saving stays within the "
                            "system's limit of 259.")}),
              Command(ID_SAVE_PROJECT,
                      {{"Save Project", ChooseFile(name)}, {m_appName, Press(IDOK)}}));
    EXPECT_EQ("Marivant Studio", Title());
    EXPECT_STREQ("", g_Project.ProjectPath);
}

} // namespace
