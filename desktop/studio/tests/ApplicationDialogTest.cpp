// The application dialog and the standard program dialog, each opened on
// its own over a window of the test: their refusals, the title list, the
// rule's enabling and the standard programs.
#include "StudioWindowSupport.h"

#include "ExtraApplications.h"
#include "StandardAppsDlg.h"
#include "StudioResources.h"

#include <text16.h>

#include <commctrl.h>

namespace {

class ApplicationDialog : public testing::Test {
protected:
    void SetUp() override
    {
        LoadStudioControlClasses();
        g_StandardApps.clear();
    }
    // The dialog up and shown, as its modal run shows it, but returning at once.
    template <typename Dialog>
    void Open(Dialog& dialog, UINT templateId)
    {
        ASSERT_TRUE(dialog.Create(templateId));
        dialog.ShowWindow(SW_SHOW);
        SetForegroundWindow(dialog.m_hWnd);
    }
    static std::vector<std::string> Answered(std::vector<ModalStep> steps,
                                             const std::function<void()>& action)
    {
        ModalScript script(std::move(steps));
        script.Run(action);
        EXPECT_TRUE(script.Done()) << "a step met no window of its caption";
        return script.Seen();
    }
    static void Click(HWND dialog, int id)
    {
        SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
    }
    static bool Checked(HWND dialog, int id)
    {
        return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    static std::vector<std::string> Titles(HWND dialog)
    {
        std::vector<std::string> titles;
        HWND list = GetDlgItem(dialog, IDC_TITLE_LIST);
        const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[300] = {};
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            titles.push_back(text);
        }
        return titles;
    }
    // Adds a title through the input box.
    static std::vector<std::string> AddTitle(HWND dialog, const char* title)
    {
        return Answered({{"Marivant Studio", [title](HWND box) {
                              SetWindowTextA(FindWindowExA(box, nullptr, "Edit", nullptr), title);
                              PostMessageA(box, WM_COMMAND, IDOK, 0);
                          }}},
                        [&] { Click(dialog, IDC_ADD_TITLE); });
    }
    static std::vector<std::string> PressOk(HWND dialog, std::vector<ModalStep> steps = {})
    {
        return Answered(std::move(steps), [&] { SendMessageA(dialog, WM_COMMAND, IDOK, 0); });
    }
};

CAppObject App(const char* name, const char* path, int titlesAction = 0,
               NarrowTextList titles = {})
{
    CAppObject app = MakeApp(name, path);
    app.TitlesAction = titlesAction;
    app.Titles = std::move(titles);
    return app;
}

const char kBlockRefused[] =
    "You have selected *Block Windows* as title text based action. You must enter titles of "
    "windows of that you want to block.\nAll other windows will be allowed.\n\nSelect None to "
    "allow all windows.";
const char kAllowRefused[] =
    "You have selected *Allow Windows* as title text based action. You must enter titles of "
    "windows that you want to allow.\nAll other windows will be blocked.\n\nSelect None to "
    "allow all windows.";

// Each refusal keeps the dialog open with what was typed and sends the
// focus to the edit at fault; the entry is taken only when all is well.
TEST_F(ApplicationDialog, OkRefusesWhatIsMissingAndKeepsTheDialogOpen)
{
    const struct {
        const char *name, *path;
        int radio; // the radio button clicked
        std::string message;
        int focus; // the edit that gets the focus, 0 for none
    } rows[] = {
        {"   ", "\\Shop\\Orders.exe", IDC_ALLOW_ALL_WINDOWS,
         "Please enter name of application like Pocket Word, Internet Explorer etc.", IDC_APP_NAME},
        {" Orders ", " \t ", IDC_ALLOW_ALL_WINDOWS,
         "Please enter path of the target application on the device", IDC_APP_PATH},
        {"Orders", "\\Shop\\Orders.exe", IDC_BLOCK_WINDOWS, kBlockRefused, 0},
        {"Orders", "\\Shop\\Orders.exe", IDC_ALLOW_WINDOWS, kAllowRefused, 0},
    };
    CExtraApplications dialog;
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    for (const auto& row : rows) {
        SetDlgItemTextA(hwnd, IDC_APP_NAME, row.name);
        SetDlgItemTextA(hwnd, IDC_APP_PATH, row.path);
        Click(hwnd, row.radio);
        SetFocus(GetDlgItem(hwnd, IDC_APP_PARAMETERS));
        EXPECT_EQ(std::vector<std::string>{Message(row.message)},
                  PressOk(hwnd, {{theApp.m_pszAppName.operator const char*(), Press(IDOK)}}))
            << row.message;
        EXPECT_TRUE(IsWindowVisible(hwnd)) << row.message;
        EXPECT_EQ(row.name, ControlText(hwnd, IDC_APP_NAME)) << row.message;
        if (row.focus) {
            EXPECT_EQ(GetDlgItem(hwnd, row.focus), GetFocus()) << row.message;
        }
    }
    EXPECT_STREQ("", dialog.m_app.Name);

    // Back to "Allow all windows": accepted, trimmed, the icon path as typed.
    Click(hwnd, IDC_ALLOW_ALL_WINDOWS);
    SetDlgItemTextA(hwnd, IDC_APP_NAME, "  Orders\t");
    SetDlgItemTextA(hwnd, IDC_APP_PARAMETERS, "  /store 12 ");
    SetDlgItemTextA(hwnd, IDC_CUSTOM_ICON, " C:\\icons\\orders.png ");
    Click(hwnd, IDC_HIDE_ICON);
    EXPECT_TRUE(PressOk(hwnd).empty());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    CAppObject expected = App("Orders", "\\Shop\\Orders.exe");
    CopyAnsi(expected.Parameters, sizeof expected.Parameters, "/store 12");
    CopyAnsi(expected.IconPath, sizeof expected.IconPath, " C:\\icons\\orders.png ");
    expected.HideIcon = 1;
    EXPECT_EQ(expected, dialog.m_app);
}

// Titles read from a UTF-8 file keep the file's text through the dialog,
// each with its own title, though the list shows several alike ("??").
TEST_F(ApplicationDialog, TitlesKeepTheirFileTextsWhenOthersAreRemovedOrAdded)
{
    const std::string settei = "\xE8\xA8\xAD\xE5\xAE\x9A", denwa = "\xE9\x9B\xBB\xE8\xA9\xB1";
    CExtraApplications dialog;
    dialog.m_app = App("Browser", "\\Windows\\iexplore.exe", 1,
                       {NarrowText("??", settei), NarrowText("??", denwa),
                        NarrowText("Caf\xE9", "Caf\xC3\xA9")});
    dialog.SetEditIndex(0);
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    SendDlgItemMessageA(hwnd, IDC_TITLE_LIST, LB_SETCURSEL, 0, 0);
    Click(hwnd, IDC_REMOVE_TITLE);
    AddTitle(hwnd, "??");
    EXPECT_TRUE(PressOk(hwnd).empty());
    const NarrowTextList& titles = dialog.m_app.Titles;
    EXPECT_EQ((NarrowTextList{"??", "Caf\xE9", "??"}), titles);
    std::vector<std::string> kept;
    for (const NarrowText& title : titles)
        kept.push_back(title.Utf8);
    EXPECT_EQ((std::vector<std::string>{denwa, "Caf\xC3\xA9", ""}), kept);
}

TEST_F(ApplicationDialog, TitlesAreListedThroughTheInputBoxAndFollowTheRule)
{
    CExtraApplications dialog;
    dialog.m_app = App("Browser", "\\Windows\\iexplore.exe", 2, {"Favorites"});
    dialog.SetEditIndex(0);
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    EXPECT_EQ("Browser", ControlText(hwnd, IDC_APP_NAME));
    EXPECT_TRUE(Checked(hwnd, IDC_ALLOW_WINDOWS));
    EXPECT_EQ(std::vector<std::string>{"Favorites"}, Titles(hwnd));
    for (int id : {IDC_TITLE_LIST, IDC_ADD_TITLE, IDC_REMOVE_TITLE})
        EXPECT_TRUE(Enabled(hwnd, id)) << id;

    // Appended as typed, duplicates too, in the order added.
    EXPECT_EQ(std::vector<std::string>{"Marivant Studio|"}, AddTitle(hwnd, " Options "));
    AddTitle(hwnd, "Favorites");
    EXPECT_EQ((std::vector<std::string>{"Favorites", " Options ", "Favorites"}), Titles(hwnd));
    // Remove takes the selected title; without a selection nothing.
    SendDlgItemMessageA(hwnd, IDC_TITLE_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Click(hwnd, IDC_REMOVE_TITLE);
    EXPECT_EQ(3u, Titles(hwnd).size());
    SendDlgItemMessageA(hwnd, IDC_TITLE_LIST, LB_SETCURSEL, 0, 0);
    Click(hwnd, IDC_REMOVE_TITLE);
    EXPECT_EQ((std::vector<std::string>{" Options ", "Favorites"}), Titles(hwnd));

    // "Allow all windows" disables the titles but keeps them, and OK
    // stores them with the rule 0.
    Click(hwnd, IDC_ALLOW_ALL_WINDOWS);
    for (int id : {IDC_TITLE_LIST, IDC_ADD_TITLE, IDC_REMOVE_TITLE})
        EXPECT_FALSE(Enabled(hwnd, id)) << id;
    Click(hwnd, IDC_BLOCK_WINDOWS);
    EXPECT_TRUE(Enabled(hwnd, IDC_TITLE_LIST));
    Click(hwnd, IDC_ALLOW_ALL_WINDOWS);
    EXPECT_TRUE(PressOk(hwnd).empty());
    EXPECT_EQ(0, dialog.m_app.TitlesAction);
    EXPECT_EQ((NarrowTextList{" Options ", "Favorites"}), dialog.m_app.Titles);
}

// A rule outside 0 to 2, as a project file may hold: no radio button, the
// titles enabled, and OK without a choice stores -1, no rule.
TEST_F(ApplicationDialog, RuleOutsideTheRadioButtonsShowsNoneAndStoresMinusOne)
{
    CExtraApplications dialog;
    dialog.m_app = App("Orders", "\\Shop\\Orders.exe", 7);
    dialog.SetEditIndex(3);
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    for (int id : {IDC_ALLOW_ALL_WINDOWS, IDC_BLOCK_WINDOWS, IDC_ALLOW_WINDOWS})
        EXPECT_FALSE(Checked(hwnd, id)) << id;
    EXPECT_TRUE(Enabled(hwnd, IDC_TITLE_LIST));
    EXPECT_TRUE(PressOk(hwnd).empty());
    EXPECT_EQ(-1, dialog.m_app.TitlesAction);
}

// A switch that the entry holds as a value other than 0, 1 or 2 is on for
// the device: it shows checked, and OK takes what the boxes show.
TEST_F(ApplicationDialog, ASwitchHeldAsAnyOtherValueShowsChecked)
{
    CExtraApplications dialog;
    CAppObject& app = dialog.m_app;
    app = App("Orders", "\\Shop\\Orders.exe");
    const struct {
        int id;
        int32_t& flag;
        int32_t held;
        bool checked;
    } switches[] = {
        {IDC_AUTO_START, app.AutoStart, 7, true},
        {IDC_HIDE_ICON, app.HideIcon, -1, true},
        {IDC_BRING_TO_FRONT, app.BringToFrontOnTap, 0, false},
        {IDC_LAUNCH_AT_RESUME, app.LaunchAtResume, 1, true},
        {IDC_FULLSCREEN, app.Fullscreen, 100000, true},
    };
    for (const auto& s : switches)
        s.flag = s.held;
    dialog.SetEditIndex(0);
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    for (const auto& s : switches)
        EXPECT_EQ(s.checked, Checked(hwnd, s.id)) << "held " << s.held << " in " << s.id;
    EXPECT_TRUE(PressOk(hwnd).empty());
    for (const auto& s : switches)
        EXPECT_EQ(s.checked ? 1 : 0, s.flag) << "held " << s.held << " in " << s.id;
}

// The texts never overrun their fields: the name edit takes 63
// characters, the others 256; a path from a file that fills its field
// whole is kept whole.
TEST_F(ApplicationDialog, TextsFitTheirFields)
{
    CExtraApplications dialog;
    const std::string filling(259, 'p');
    dialog.m_app = App("Orders", ("\\" + filling.substr(1)).c_str());
    dialog.SetEditIndex(0);
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    const struct {
        int id;
        int limit;
    } limits[] = {{IDC_APP_NAME, 63}, {IDC_APP_PATH, 256}, {IDC_APP_PARAMETERS, 256}, {IDC_CUSTOM_ICON, 256}};
    for (const auto& l : limits)
        EXPECT_EQ(l.limit, SendDlgItemMessageA(hwnd, l.id, EM_GETLIMITTEXT, 0, 0)) << l.id;
    // Typed past the limit: the edit keeps 63 characters.
    HWND name = GetDlgItem(hwnd, IDC_APP_NAME);
    SetWindowTextA(name, "");
    const std::string typed(70, 'n');
    SendMessageA(name, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
    EXPECT_EQ(std::string(63, 'n'), ControlText(hwnd, IDC_APP_NAME));
    EXPECT_TRUE(PressOk(hwnd).empty());
    EXPECT_EQ(std::string(63, 'n'), dialog.m_app.Name);
    EXPECT_EQ("\\" + filling.substr(1), dialog.m_app.Path);
}

// Choosing a standard program takes its texts; the switches and the rule
// stay the entry's own.
TEST_F(ApplicationDialog, ChoosingAProgramTakesItsTextsNotItsSwitches)
{
    CExtraApplications dialog;
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    Click(hwnd, IDC_HIDE_ICON);
    Click(hwnd, IDC_BLOCK_WINDOWS);
    EXPECT_EQ(std::vector<std::string>{"Choose a Standard Program|"},
              Answered({{"Choose a Standard Program", [](HWND programs) {
                             SendDlgItemMessageA(programs, IDC_PROGRAM_LIST, LVM_SETSELECTIONMARK, 0, 0);
                             PostMessageA(programs, WM_COMMAND, IDOK, 0);
                         }}},
                       [&] { Click(hwnd, IDC_CHOOSE_PROGRAM); }));
    EXPECT_EQ("Calendar", ControlText(hwnd, IDC_APP_NAME));
    EXPECT_EQ("\\Windows\\poutlook.exe", ControlText(hwnd, IDC_APP_PATH));
    EXPECT_EQ("calendar", ControlText(hwnd, IDC_APP_PARAMETERS));
    EXPECT_EQ("#outres.dll,-10002", ControlText(hwnd, IDC_CUSTOM_ICON));
    EXPECT_FALSE(Checked(hwnd, IDC_HIDE_ICON));
    EXPECT_TRUE(Checked(hwnd, IDC_ALLOW_ALL_WINDOWS));
    EXPECT_FALSE(Enabled(hwnd, IDC_TITLE_LIST));
    // Cancelled: nothing changes.
    SetDlgItemTextA(hwnd, IDC_APP_NAME, "Agenda");
    Answered({{"Choose a Standard Program", Press(IDCANCEL)}}, [&] { Click(hwnd, IDC_CHOOSE_PROGRAM); });
    EXPECT_EQ("Agenda", ControlText(hwnd, IDC_APP_NAME));
}

// The icon chosen in the file dialog shows in its edit; a cancelled dialog
// changes nothing.
TEST_F(ApplicationDialog, CustomIconIsChosenInTheFileDialog)
{
    TempDir dir;
    const std::string icon = dir.File("orders.png");
    WriteFileBytes(icon, "PNG");
    CExtraApplications dialog;
    Open(dialog, IDD_APPLICATION);
    HWND hwnd = dialog.m_hWnd;
    SetDlgItemTextA(hwnd, IDC_APP_NAME, "Orders");
    EXPECT_EQ(std::vector<std::string>{"Select Custom Icon File|"},
              Answered({{"Select Custom Icon File", ChooseFile(icon)}},
                       [&] { Click(hwnd, IDC_BROWSE_ICON); }));
    EXPECT_EQ(icon, ControlText(hwnd, IDC_CUSTOM_ICON));
    EXPECT_EQ("Orders", ControlText(hwnd, IDC_APP_NAME));
    Answered({{"Select Custom Icon File", Press(IDCANCEL)}}, [&] { Click(hwnd, IDC_BROWSE_ICON); });
    EXPECT_EQ(icon, ControlText(hwnd, IDC_CUSTOM_ICON));
}

TEST_F(ApplicationDialog, StandardProgramsAreSixteenAndAddTakesTheSelectionMark)
{
    for (int opening = 0; opening < 2; ++opening) {
        CStandardAppsDlg dialog;
        Open(dialog, IDD_STANDARD_APPS);
        HWND list = GetDlgItem(dialog.m_hWnd, IDC_PROGRAM_LIST);
        EXPECT_EQ(16, SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) << "opening " << opening;
        EXPECT_EQ(16u, g_StandardApps.size());
        if (opening == 0) {
            // Nothing selected yet: refused, the dialog stays.
            EXPECT_EQ(std::vector<std::string>{Message("Please select a program from the above list.")},
                      PressOk(dialog.m_hWnd, {{theApp.m_pszAppName.operator const char*(), Press(IDOK)}}));
            EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
            continue;
        }
        // Two rows selected; the one where the selection began is taken.
        for (int row : {3, 12}) {
            LVITEMA item = {};
            item.stateMask = item.state = LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(list, LVM_SETSELECTIONMARK, 0, 12);
        EXPECT_TRUE(PressOk(dialog.m_hWnd).empty());
        EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
        EXPECT_EQ(g_StandardApps[12], dialog.m_app);
        EXPECT_STREQ("Pocket Word", dialog.m_app.Name);
    }
}

// The two dialogs as the PC's screen shows them, for a person to look at.
TEST_F(ApplicationDialog, Screenshots)
{
    CExtraApplications dialog;
    dialog.m_app = App("Internet Explorer", "\\Windows\\iexplore.exe", 1, {"Options", "Favorites"});
    CopyAnsi(dialog.m_app.Parameters, sizeof dialog.m_app.Parameters, "http://intranet/");
    dialog.m_app.BringToFrontOnTap = 1;
    dialog.SetEditIndex(0);
    Open(dialog, IDD_APPLICATION);
    RECT r;
    dialog.GetWindowRect(&r);
    SaveScreenPng(r, "studio-application-dialog.png");
    dialog.DestroyWindow();

    CStandardAppsDlg programs;
    Open(programs, IDD_STANDARD_APPS);
    programs.GetWindowRect(&r);
    SaveScreenPng(r, "studio-standard-programs.png");
}

} // namespace
