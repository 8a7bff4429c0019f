// The File commands: New, Open, Save and Save As, the question about unsaved
// changes and the window title; and the ways in which a user's work could
// get lost, each closed.
#include "StudioWindowSupport.h"

#include "ProjectFile.h"
#include "ProjectPathText.h"
#include "StudioResources.h"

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
        const std::string saved = m_dir.File(name.saved);
        Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(m_dir.File(name.typed))}});
        EXPECT_EQ("Marivant Studio : " + saved, Title()) << name.typed;
        EXPECT_EQ(1, ReadBack(saved).ToolBox.NetworkInformation) << name.typed;
        EXPECT_STREQ(saved.c_str(), g_Project.ProjectPath) << name.typed;
        EXPECT_EQ(2, g_Project.ProjectOpen) << name.typed;
    }
    // The file exists now: a second Save writes over it without a question.
    ChangeAPage();
    EXPECT_TRUE(Command(ID_SAVE_PROJECT).empty());
    EXPECT_EQ(0, ReadBack(m_dir.File("Planmpj")).ToolBox.NetworkInformation);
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
    Command(ID_SAVE_PROJECT_AS, {{"Marivant Studio", Press(IDNO)},
                                 {"Save As Project", ChooseFile(elsewhere)}});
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

TEST_F(ProjectCommands, SaveAsNeedsAProjectFileAndMovesToTheNewOne)
{
    EXPECT_TRUE(Command(ID_SAVE_PROJECT_AS).empty());
    const std::string first = m_dir.File("First.mpj"), second = m_dir.File("Second.mpj");
    Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(first)}});
    ChangeAPage();
    // Yes writes the changes to the present file first.
    Command(ID_SAVE_PROJECT_AS,
            {{"Marivant Studio", Press(IDYES)}, {"Save As Project", ChooseFile(second)}});
    EXPECT_EQ(1, ReadBack(first).ToolBox.NetworkInformation);
    EXPECT_EQ(1, ReadBack(second).ToolBox.NetworkInformation);
    EXPECT_EQ("Marivant Studio : " + second, Title());
    EXPECT_STREQ(second.c_str(), g_Project.ProjectPath);
    EXPECT_TRUE(Command(IDCANCEL).empty());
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
