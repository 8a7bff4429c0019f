// The General page: what it shows and stores, the application list's
// commands, the browser companion, its keys, the empty list's hint and the
// colour swatches.
#include "StudioWindowSupport.h"

#include "StudioResources.h"

#include <text16.h>

#include <commctrl.h>

namespace {

const char kAppDialog[] = "Add Application";

class GeneralPage : public StudioWindowTest {
protected:
    void SetUp() override
    {
        StudioWindowTest::SetUp();
        OpenMainWindow();
    }
    HWND General() const { return Page(kGeneral); }
    HWND List() const { return GetDlgItem(General(), IDC_APPLICATION_LIST); }
    int Store() { return m_main->GetTabCtrl().ExchangePageData(1); }
    int Load() { return m_main->GetTabCtrl().ExchangePageData(0); }
    void LoadProject(const CProjectSettings& project)
    {
        g_Project = project;
        ASSERT_EQ(0, Load());
    }
    // The list's rows as "name|path|parameters".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const int count = static_cast<int>(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            std::string line;
            for (int column = 0; column < 3; ++column) {
                char text[300] = {};
                LVITEMA item = {};
                item.iSubItem = column;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(List(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
                line += (column ? "|" : "") + std::string(text);
            }
            rows.push_back(line);
        }
        return rows;
    }
    std::vector<std::string> StoredNames()
    {
        Store();
        std::vector<std::string> names;
        for (const CAppObject& app : g_Project.Main.Applications)
            names.push_back(app.Name);
        return names;
    }
    void Select(int row)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = row >= 0 ? LVIS_SELECTED : 0;
        SendMessageA(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    int Selected() const
    {
        return static_cast<int>(SendMessageA(List(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    std::vector<std::string> Click(int id, std::vector<ModalStep> steps = {})
    {
        return Answering(std::move(steps), [&] {
            SendMessageA(General(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(General(), id)));
        });
    }
};

// The application dialog answered: its edits filled, then OK.
ModalStep FillApplication(const char* name, const char* path)
{
    return {kAppDialog, [name, path](HWND dialog) {
                SetDlgItemTextA(dialog, IDC_APP_NAME, name);
                SetDlgItemTextA(dialog, IDC_APP_PATH, path);
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            }};
}

TEST_F(GeneralPage, ShowsTheDefaultTitleThenTheProjectAndStoresWhatWasEdited)
{
    // The studio starts with its own title text, in the page and the project.
    EXPECT_EQ("Marivant by Velmora", ControlText(General(), IDC_TITLE_TEXT));
    EXPECT_STREQ("Marivant by Velmora", g_Project.Main.TitleText);
    EXPECT_EQ(50, SendDlgItemMessageA(General(), IDC_TITLE_TEXT, EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(259, SendDlgItemMessageA(General(), IDC_BACKGROUND_IMAGE, EM_GETLIMITTEXT, 0, 0));
    EXPECT_TRUE(Rows().empty());

    // A title longer than the edit takes, from a file, is kept whole and
    // does not stop the page's other edits from being stored.
    CProjectSettings project = SampleProject();
    const std::string longTitle(99, 'T');
    CopyAnsi(project.Main.TitleText, sizeof project.Main.TitleText, longTitle.c_str());
    LoadProject(project);
    EXPECT_EQ(longTitle, ControlText(General(), IDC_TITLE_TEXT));
    EXPECT_EQ("C:\\Shop\\logo.png", ControlText(General(), IDC_BACKGROUND_IMAGE));
    EXPECT_EQ((std::vector<std::string>{"Order Entry|\\Program Files\\Shop\\Orders.exe|/store 12",
                                        "Stock Scanner|\\Program Files\\Shop\\Scan.exe|",
                                        "Calculator|\\Windows\\calc.exe|",
                                        "Internet Explorer|\\Windows\\iexplore.exe|http://intranet/"}),
              Rows());
    EXPECT_EQ(-1, Selected());

    SetDlgItemTextA(General(), IDC_BACKGROUND_IMAGE, " \t C:\\Shop\\night.bmp  ");
    SetCheck(kGeneral, IDC_SHOW_WIFI, false);
    EXPECT_EQ(0, Store());
    EXPECT_STREQ(longTitle.c_str(), g_Project.Main.TitleText);
    EXPECT_STREQ("C:\\Shop\\night.bmp", g_Project.Main.BackgroundImagePath);
    EXPECT_EQ(0, g_Project.Main.ShowWiFi);
    CProjectSettings expected = project;
    CopyAnsi(expected.Main.BackgroundImagePath, sizeof expected.Main.BackgroundImagePath,
             "C:\\Shop\\night.bmp");
    expected.Main.ShowWiFi = 0;
    EXPECT_TRUE(expected == g_Project) << "the store changed another field";

    // A path that fills the field is stored whole; a load discards what the
    // page held and was not stored.
    const std::string longPath = "C:\\" + std::string(256, 'p');
    SetDlgItemTextA(General(), IDC_BACKGROUND_IMAGE, longPath.c_str());
    Store();
    EXPECT_EQ(longPath, g_Project.Main.BackgroundImagePath);
    SetDlgItemTextA(General(), IDC_TITLE_TEXT, "Unsaved");
    Load();
    EXPECT_EQ(longTitle, ControlText(General(), IDC_TITLE_TEXT));
}

TEST_F(GeneralPage, ApplicationsAreAddedEditedMovedAndRemoved)
{
    SelectTab(kGeneral);
    // Added through the dialog, then one chosen from the standard programs.
    EXPECT_EQ(std::vector<std::string>{kAppDialog + std::string("|")},
              Click(IDC_ADD_APPLICATION, {FillApplication("  Orders ", "\\Shop\\Orders.exe")}));
    HWND appDialog = nullptr;
    Click(IDC_ADD_APPLICATION,
          {{kAppDialog, [&](HWND dialog) {
                appDialog = dialog;
                // Modal over the whole main window, and the standard
                // programs over the application dialog.
                EXPECT_FALSE(IsWindowEnabled(Main()));
                PostMessageA(dialog, WM_COMMAND, IDC_CHOOSE_PROGRAM, 0);
            }},
           {"Choose a Standard Program", [&](HWND dialog) {
                EXPECT_FALSE(IsWindowEnabled(appDialog));
                HWND programs = GetDlgItem(dialog, IDC_PROGRAM_LIST);
                SendMessageA(programs, LVM_SETSELECTIONMARK, 0, 10);
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                PostMessageA(appDialog, WM_COMMAND, IDOK, 0);
            }}});
    EXPECT_EQ((std::vector<std::string>{"Orders|\\Shop\\Orders.exe|", "Calculator|\\Windows\\calc.exe|"}),
              Rows());
    EXPECT_TRUE(IsWindowEnabled(Main()));
    // Cancelled, nothing changes.
    Click(IDC_ADD_APPLICATION, {{kAppDialog, Press(IDCANCEL)}});
    EXPECT_EQ(2u, Rows().size());
    EXPECT_EQ((std::vector<std::string>{"Orders", "Calculator"}), StoredNames());

    // Nothing is selected: Edit, Remove and the moves do nothing.
    for (int id : {IDC_EDIT_APPLICATION, IDC_REMOVE_APPLICATION, IDC_MOVE_UP, IDC_MOVE_DOWN})
        EXPECT_TRUE(Click(id).empty()) << id;
    EXPECT_EQ((std::vector<std::string>{"Orders", "Calculator"}), StoredNames());

    // Moving: the moved entry stays selected; the ends do not move.
    Select(1);
    Click(IDC_MOVE_DOWN);
    EXPECT_EQ(1, Selected());
    Click(IDC_MOVE_UP);
    EXPECT_EQ(0, Selected());
    EXPECT_EQ((std::vector<std::string>{"Calculator", "Orders"}), StoredNames());
    Click(IDC_MOVE_UP);
    EXPECT_EQ((std::vector<std::string>{"Calculator", "Orders"}), StoredNames());

    // Edit opens the selected entry with its texts and keeps its place;
    // no entry is selected afterwards.
    std::string shownName;
    Click(IDC_EDIT_APPLICATION, {{kAppDialog, [&](HWND dialog) {
                                      shownName = ControlText(dialog, IDC_APP_NAME);
                                      SetDlgItemTextA(dialog, IDC_APP_PARAMETERS, " /small ");
                                      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                                  }}});
    EXPECT_EQ("Calculator", shownName);
    EXPECT_EQ("Calculator|\\Windows\\calc.exe|/small", Rows()[0]);
    EXPECT_EQ(-1, Selected());

    // A double-click edits the selection; without one it does nothing.
    RECT row = {};
    row.left = LVIR_BOUNDS;
    SendMessageA(List(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const LPARAM onRow = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
    EXPECT_TRUE(Answering({}, [&] { SendMessageA(List(), WM_LBUTTONDBLCLK, 0, onRow); }).empty());
    Select(1);
    EXPECT_EQ(std::vector<std::string>{kAppDialog + std::string("|")},
              Answering({{kAppDialog, Press(IDCANCEL)}},
                        [&] { SendMessageA(List(), WM_LBUTTONDBLCLK, 0, onRow); }));

    // Remove takes the selected entry at once.
    Select(0);
    EXPECT_TRUE(Click(IDC_REMOVE_APPLICATION).empty());
    EXPECT_EQ((std::vector<std::string>{"Orders"}), StoredNames());
    EXPECT_EQ(-1, Selected());

    // Changes reach the project only at a store: a load discards them.
    Select(0);
    Click(IDC_REMOVE_APPLICATION);
    Load();
    EXPECT_EQ((std::vector<std::string>{"Orders|\\Shop\\Orders.exe|"}), Rows());
}

// The image chosen in the file dialog shows in its edit and is stored;
// a cancelled dialog changes nothing.
TEST_F(GeneralPage, BackgroundImageIsChosenInTheFileDialog)
{
    SelectTab(kGeneral);
    const std::string image = m_dir.File("night.bmp");
    WriteFileBytes(image, "BM");
    SetDlgItemTextA(General(), IDC_TITLE_TEXT, "Typed");
    EXPECT_EQ(std::vector<std::string>{"Select Logo File|"},
              Click(IDC_BROWSE_BACKGROUND, {{"Select Logo File", ChooseFile(image)}}));
    EXPECT_EQ(image, ControlText(General(), IDC_BACKGROUND_IMAGE));
    // Only the image's edit is filled again.
    EXPECT_EQ("Typed", ControlText(General(), IDC_TITLE_TEXT));
    Click(IDC_BROWSE_BACKGROUND, {{"Select Logo File", Press(IDCANCEL)}});
    EXPECT_EQ(image, ControlText(General(), IDC_BACKGROUND_IMAGE));
    Store();
    EXPECT_EQ(image, g_Project.Main.BackgroundImagePath);
}

TEST_F(GeneralPage, KioskBrowserAsksForInternetExplorerOnlyWhenItIsMissing)
{
    const std::string question = Message(
        "To use Tolvane you must also approve Internet Explorer application.\nWould you like to "
        "approve Internet Explorer now?\n\nNote: Internet Explorer icon will not be visible on "
        "the main launcher screen on the device.");
    const struct {
        const char* present; // a path already listed, or null
        const char* added;
        int answer;          // IDYES, IDNO, or 0 when nothing is asked
        std::vector<std::string> after;
    } rows[] = {
        {nullptr, "\\Program Files\\Tolvane\\TOLVANE.exe", IDYES, {"Browser", "Internet Explorer"}},
        {nullptr, "Tolvane.exe", IDNO, {"Browser"}},
        {"\\Windows\\IEXPLORE.exe", "\\Program Files\\Kiosk\\Tolvane.exe", 0, {"Present", "Browser"}},
        {nullptr, "\\Windows\\pword.exe", 0, {"Browser"}},
    };
    for (const auto& row : rows) {
        CProjectSettings project;
        if (row.present)
            project.Main.Applications.push_back(MakeApp("Present", row.present));
        LoadProject(project);
        std::vector<ModalStep> steps = {FillApplication("Browser", row.added)};
        if (row.answer)
            steps.push_back({theApp.m_pszAppName.operator const char*(), Press(row.answer)});
        const std::vector<std::string> seen = Click(IDC_ADD_APPLICATION, steps);
        EXPECT_EQ(row.answer ? 2u : 1u, seen.size()) << row.added;
        if (row.answer && seen.size() == 2) {
            EXPECT_EQ(question, seen[1]) << row.added;
        }
        EXPECT_EQ(row.after, StoredNames()) << row.added;
        if (row.answer == IDYES) {
            // Allowed, hidden, and nothing else set.
            CAppObject companion = MakeApp("Internet Explorer", "\\windows\\iexplore.exe");
            companion.HideIcon = 1;
            EXPECT_EQ(companion, g_Project.Main.Applications.back());
        }
    }
    // Editing an entry into the browser asks nothing.
    CProjectSettings noExplorer;
    noExplorer.Main.Applications.push_back(MakeApp("Orders", "\\Shop\\Orders.exe"));
    LoadProject(noExplorer);
    Select(0);
    EXPECT_EQ(std::vector<std::string>{kAppDialog + std::string("|")},
              Click(IDC_EDIT_APPLICATION, {FillApplication("Browser", "\\Tolvane.exe")}));
    EXPECT_EQ(std::vector<std::string>{"Browser"}, StoredNames());
}

// Enter and Escape on the page neither end the studio nor press the button
// that has the focus.
TEST_F(GeneralPage, EnterAndEscapeDoNothing)
{
    SelectTab(kGeneral);
    LoadProject(SampleProject());
    Select(0);
    HWND remove = GetDlgItem(General(), IDC_REMOVE_APPLICATION);
    for (HWND target : {GetDlgItem(General(), IDC_TITLE_TEXT), remove}) {
        SetFocus(target);
        for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            EXPECT_TRUE(Answering({}, [&] {
                PostMessageA(target, WM_KEYDOWN, key, 0);
                PostMessageA(target, WM_KEYUP, key, 0);
                ServeUntil([] { return false; }, 200);
            }).empty());
            EXPECT_TRUE(IsWindowVisible(Main())) << key;
        }
    }
    EXPECT_EQ(4u, StoredNames().size());
    // Other keys still reach the controls.
    SetFocus(GetDlgItem(General(), IDC_TITLE_TEXT));
    SetDlgItemTextA(General(), IDC_TITLE_TEXT, "");
    PostMessageA(GetDlgItem(General(), IDC_TITLE_TEXT), WM_CHAR, 'K', 0);
    EXPECT_TRUE(ServeUntil([&] { return ControlText(General(), IDC_TITLE_TEXT) == "K"; }, 2000));
}

// Pixels of the hint's colour below the list's header, drawn as the list's
// background is erased.
int HintPixels(HWND list)
{
    RECT client;
    GetClientRect(list, &client);
    HDC screen = GetDC(list);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SendMessageA(list, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    RECT header;
    GetWindowRect(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)), &header);
    const COLORREF hint = GetNearestColor(memory, GetSysColor(COLOR_ACTIVECAPTION));
    int count = 0;
    for (int y = header.bottom - header.top; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += GetPixel(memory, x, y) == hint;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(list, screen);
    return count;
}

TEST_F(GeneralPage, EmptyListShowsItsHintUntilAnEntryIsAdded)
{
    EXPECT_GT(HintPixels(List()), 100);
    SelectTab(kGeneral);
    RECT r;
    GetWindowRect(General(), &r);
    SaveScreenPng(r, "studio-general-empty.png");
    Click(IDC_ADD_APPLICATION, {FillApplication("Orders", "\\Shop\\Orders.exe")});
    EXPECT_EQ(0, HintPixels(List()));
}

// The colour of a swatch as the screen shows it: the middle of the square
// to the right of its label.
COLORREF SwatchColor(HWND page, int label)
{
    RECT r;
    GetWindowRect(GetDlgItem(page, label), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    const int side = r.bottom - r.top;
    HDC dc = GetDC(page);
    const COLORREF color = GetPixel(dc, r.right + 5 + side / 2, r.top + side / 2);
    ReleaseDC(page, dc);
    return color;
}

// The colour dialog answered with a colour typed into its red, green and
// blue boxes, or cancelled.
ModalStep ChooseColor(COLORREF color)
{
    return {"Color", [color](HWND dialog) {
                const int boxes[] = {706, 707, 708}; // red, green, blue
                const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
                for (int i = 0; i < 3; ++i)
                    SetDlgItemInt(dialog, boxes[i], values[i], FALSE);
                PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            }};
}

TEST_F(GeneralPage, ColoursShowInTheirSwatchesAndAreStored)
{
    SelectTab(kGeneral);
    const CProjectSettings sample = SampleProject();
    LoadProject(sample);
    const struct {
        int label, button;
        ColorRef CMainSettings::*field;
    } colours[] = {
        {IDC_BAR_COLOR_LABEL, IDC_SELECT_BAR_COLOR, &CMainSettings::BarColor},
        {IDC_TITLE_COLOR_LABEL, IDC_SELECT_TITLE_COLOR, &CMainSettings::TitleColor},
        {IDC_BAR_BORDER_COLOR_LABEL, IDC_SELECT_BAR_BORDER_COLOR, &CMainSettings::BarBorderColor},
        {IDC_BG_COLOR_LABEL, IDC_SELECT_BG_COLOR, &CMainSettings::BgColor},
        {IDC_LABEL_COLOR_LABEL, IDC_SELECT_LABEL_COLOR, &CMainSettings::LabelColor},
    };
    HDC dc = GetDC(General());
    for (const auto& c : colours) {
        const COLORREF loaded = GetNearestColor(dc, sample.Main.*c.field);
        EXPECT_EQ(loaded, SwatchColor(General(), c.label)) << c.label;
        // Cancelled: nothing changes.
        Click(c.button, {{"Color", Press(IDCANCEL)}});
        EXPECT_EQ(loaded, SwatchColor(General(), c.label)) << c.label;
        Store();
        EXPECT_EQ(sample.Main.*c.field, g_Project.Main.*c.field) << c.label;
        // Chosen: the swatch at once, the field at the store.
        const COLORREF chosen = RGB(0x10, 0x80 + c.label % 16, 0xF0);
        EXPECT_EQ(std::vector<std::string>{"Color|"}, Click(c.button, {ChooseColor(chosen)}));
        EXPECT_EQ(GetNearestColor(dc, chosen), SwatchColor(General(), c.label)) << c.label;
        Store();
        EXPECT_EQ(chosen, g_Project.Main.*c.field) << c.label;
    }
    ReleaseDC(General(), dc);
}

} // namespace
