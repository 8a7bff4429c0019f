// The main window: what it shows at start-up, its menu, toolbar, tool tips
// and tabs, and the ways it ends.
#include "StudioWindowSupport.h"

#include "EndingWays.h"

#include "StudioResources.h"

#include "PixelProcessors.h"

#include <commctrl.h>

namespace {

using MainWindow = StudioWindowTest;

TEST_F(MainWindow, StartsWithTheDefaultsOrTheProjectOfItsCommandLine)
{
    CProjectSettings phone;
    phone.Phone.Enable = 1;
    const std::string existing = m_dir.File("Shop.mpj");
    WriteProject(existing, phone);
    const std::string damaged = m_dir.File("Damaged.mpj");
    WriteFileBytes(damaged, "<Meta version=\"1\" /><PhoneSupport Enable=\"1\" /><Main><Title Te");
    const std::string missing = m_dir.File("New.mpj");
    const std::string tooLong = m_dir.File(std::string(300, 'x') + ".mpj");

    const struct {
        const char* what;
        std::string commandLine;
        std::string title;
        bool phoneSupport;
        std::vector<std::string> messages;
        bool fromItsFolder = false; // the current folder holds the project
    } rows[] = {
        {"no project", "", "Marivant Studio", false, {}},
        {"existing project", existing, "Marivant Studio : " + existing, true, {}},
        {"project named relative to the current folder", "Shop.mpj",
         "Marivant Studio : " + existing, true, {}, true},
        {"new project at a missing path", missing, "Marivant Studio : " + missing, false, {}},
        {"damaged project", damaged, "Marivant Studio", true,
         {Message("Project file \"" + damaged
                  + "\" cannot be read: it is empty, damaged or not a project file.\n\nThe "
                    "settings that could be read are shown. Saving asks for a file name, so "
                    "that the file is not replaced unless you choose it.")}},
        {"path too long", tooLong, "Marivant Studio", false,
         {Message("The project file name \"" + tooLong
                  + "\" is too long: a project path holds at most 233 characters, so that the "
                    "file written beside it while saving stays within the system's limit of "
                    "259.")}},
    };
    char started[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, started);
    for (const auto& row : rows) {
        g_Project.ResetToDefaults();
        std::vector<ModalStep> answers;
        for (size_t i = 0; i < row.messages.size(); ++i)
            answers.push_back({theApp.m_pszAppName.operator const char*(), Press(IDOK)});
        if (row.fromItsFolder)
            SetCurrentDirectoryA(m_dir.File("").c_str());
        EXPECT_EQ(row.messages, Answering(answers, [&] { OpenMainWindow(row.commandLine); }))
            << row.what;
        // Whatever folder the studio moves to later, the project stays that file.
        SetCurrentDirectoryA(started);
        if (g_Project.ProjectPath[0]) {
            EXPECT_EQ(row.title, "Marivant Studio : " + std::string(g_Project.ProjectPath))
                << row.what;
        }
        EXPECT_EQ(row.title, Title()) << row.what;
        EXPECT_EQ(row.phoneSupport, Checked(kPhone, IDC_PHONE_SUPPORT)) << row.what;
        EXPECT_EQ(row.phoneSupport, Enabled(kPhone, IDC_CALL_BUTTON)) << row.what;
        EXPECT_TRUE(Checked(kMisc, IDC_DISABLE_AUTORUN)) << row.what;
        EXPECT_EQ(row.commandLine.empty() || row.commandLine == tooLong ? 0 : 1,
                  g_Project.ProjectOpen) << row.what;
        // Nothing changed since: closing asks nothing.
        EXPECT_TRUE(Close().empty()) << row.what;
        EXPECT_FALSE(IsWindowVisible(Main())) << row.what;
        m_main.reset();
    }
}

std::vector<std::string> MenuItems(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        const UINT id = GetMenuItemID(menu, i);
        if (HMENU popup = GetSubMenu(menu, i)) {
            items.push_back(std::string(text) + ":");
            for (const std::string& item : MenuItems(popup))
                items.push_back("  " + item);
        } else {
            items.push_back(text[0] ? std::string(text) + " " + std::to_string(id) : "-");
        }
    }
    return items;
}

TEST_F(MainWindow, MenuToolbarToolTipsAndTabs)
{
    OpenMainWindow();
    const std::vector<std::string> menu = {
        "&File:", "  &New Project 1047", "  &Open Project 1043", "  &Save 1044",
        "  Save As 32790", "  Exit 2", "&Build:", "  &Build Project 1003",
        "  &View Output Folder 1017", "&Tools:", "  &Install cab 1004", "  Merge Cabs 32792",
        "  -", "  &Remote Manager 32794", "  -", "  Create Preflow module 32787", "&Help:",
        "  &Help 57670", "  Quick Help 32788", "  -", "  &About Marivant Studio 1019"};
    EXPECT_EQ(menu, MenuItems(GetMenu(Main())));

    HWND bar = FindWindowExA(Main(), nullptr, TOOLBARCLASSNAMEA, nullptr);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(0xE800, GetDlgCtrlID(bar));
    HWND tips = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, tips);
    const struct {
        int command; // 0: a separator
        const char* text;
        const char* tip;
    } buttons[] = {
        {ID_NEW_PROJECT, "New", "New Project"},   {ID_OPEN_PROJECT, "Open", "Open Project"},
        {ID_SAVE_PROJECT, "Save", "Save Project"}, {ID_BUILD_PROJECT, "Build", "Build Project"},
        {ID_INSTALL_CAB, "Install", "Install cab on device"}, {0, "", ""},
        {ID_MERGE_CABS, "Merge", "Merge multiple CABs"},
        {ID_REMOTE_MANAGER, "Remote", "Remote Manager"}, {0, "", ""}, {ID_HELP, "Help", "Help"},
    };
    ASSERT_EQ(10, SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < 10; ++i) {
        TBBUTTON button = {};
        SendMessageA(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        const auto& expected = buttons[i];
        EXPECT_EQ(expected.command == 0, (button.fsStyle & BTNS_SEP) != 0) << "item " << i;
        if (!expected.command)
            continue;
        EXPECT_EQ(expected.command, button.idCommand) << "item " << i;
        EXPECT_TRUE(button.fsState & TBSTATE_ENABLED) << "item " << i;
        char text[64] = {};
        SendMessageA(bar, TB_GETBUTTONTEXTA, expected.command, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(expected.text, text) << "item " << i;
        // The tool tip asks the window for the text of the button's command.
        char tip[80] = {};
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = bar;
        tool.uId = static_cast<UINT_PTR>(expected.command);
        tool.lpszText = tip;
        SendMessageA(tips, TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(expected.tip, tip) << "item " << i;
    }

    HWND tabs = GetDlgItem(Main(), IDC_PAGE_TABS);
    const char* texts[] = {"General", "Keypad", "Phone", "Toolbox", "Administrator",
                           "Misc Settings"};
    ASSERT_EQ(6, SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < 6; ++i) {
        char text[32] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(texts[i], text) << "tab " << i;
    }
}

TEST_F(MainWindow, SelectingATabShowsOnlyItsPageOverTheTabs)
{
    OpenMainWindow();
    HWND tabs = GetDlgItem(Main(), IDC_PAGE_TABS);
    RECT display;
    GetClientRect(tabs, &display);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&display), 2);
    for (PageIndex selected : {kMisc, kGeneral, kAdministrator, kPhone}) {
        SelectTab(selected);
        EXPECT_EQ(selected, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
        for (PageIndex page : {kGeneral, kKeypad, kPhone, kToolbox, kAdministrator, kMisc})
            EXPECT_EQ(page == selected, IsWindowVisible(Page(page)) != FALSE)
                << "page " << page << " with tab " << selected;
        RECT placed;
        GetWindowRect(Page(selected), &placed);
        EXPECT_TRUE(EqualRect(&display, &placed)) << "tab " << selected;
        // Above the tab control: it comes earlier in the z-order.
        bool pageFirst = false;
        for (HWND w = GetWindow(Main(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == Page(selected))
                pageFirst = true;
            if (w == tabs)
                break;
        }
        EXPECT_TRUE(pageFirst) << "tab " << selected;
    }
}

// Exit, Escape on the window's controls and closing the window ask about
// unsaved changes once; No ends the studio, the changes dropped.
TEST_F(MainWindow, ExitEscapeAndCloseAskOnceAboutUnsavedChanges)
{
    for (const EndingWay& way : kEndingWays) {
        g_Project.ResetToDefaults();
        m_main = std::make_unique<CWendriftDlg>();
        theApp.m_pMainWnd = m_main.get();
        INT_PTR result = 0;
        const std::vector<std::string> seen = Answering(
            {{"Marivant Studio",
              [&](HWND main) {
                  SelectTab(kToolbox);
                  SetCheck(kToolbox, IDC_VOLUME_CONTROL, true);
                  way.end(main);
              }},
             {"Marivant Studio", Press(IDNO)}},
            [&] { result = m_main->DoModal(); });
        EXPECT_EQ((std::vector<std::string>{"Marivant Studio|", SaveQuestion("Untitled")}), seen)
            << way.what;
        EXPECT_EQ(IDCANCEL, result) << way.what;
    }
}

// Enter has no command in the main window: it never ends the studio.
TEST_F(MainWindow, EnterDoesNotEndTheStudio)
{
    OpenMainWindow();
    SendMessageA(Main(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindowVisible(Main()));
}

// The main window on each tab as the PC's screen shows it, for a person to
// look at: PNG files in the build's "screens" folder. What they show is not
// checked here, only that each was written whole at the window's size.
TEST_F(MainWindow, WritesAPictureOfEachTabForAPersonToLookAt)
{
    CProjectSettings sample = SampleProject();
    sample.Phone = {1, 1, 0, 1};
    sample.ToolBox.VolumeControl = sample.ToolBox.NetworkInformation = 1;
    CopyAnsi(sample.Admin.AdminCode, sizeof sample.Admin.AdminCode, "2468");
    sample.Misc.StartupDelayAfterReset = 5;
    const std::string path = m_dir.File("Shop.mpj");
    WriteProject(path, sample);
    OpenMainWindow(path);
    RECT r;
    GetWindowRect(Main(), &r);
    const char* names[] = {"general", "keypad", "phone", "toolbox", "administrator", "misc"};
    for (int tab = kGeneral; tab <= kMisc; ++tab) {
        SelectTab(static_cast<PageIndex>(tab));
        SaveScreenPng(r, "studio-" + std::to_string(tab) + "-" + names[tab] + ".png");
    }
}

HIMAGELIST ToolbarImages(HWND toolbar, UINT message)
{
    return reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, message, 0, 0));
}

// One image of a list drawn over blue: the colour of a pixel.
COLORREF DrawnPixel(HIMAGELIST list, int image, POINT at)
{
    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&screen, 32, 32);
    HGDIOBJ previous = memory.SelectObject(&canvas);
    const RECT all = {0, 0, 32, 32};
    memory.FillSolidRect(&all, RGB(0, 0, 255));
    ImageList_Draw(list, image, memory, 0, 0, ILD_NORMAL);
    const COLORREF pixel = memory.GetPixel(at.x, at.y);
    memory.SelectObject(previous);
    return pixel;
}

// The toolbar's buttons show the eight true-colour images: transparent
// where the bitmap has the mask colour, the same for a hot button, and
// grayed and lightened for a disabled one, where the mask colour is no
// longer transparent. A picture shows the three looks.
TEST_F(MainWindow, ToolbarShowsItsImagesHotAndDisabled)
{
    OpenMainWindow();
    HWND toolbar = GetDlgItem(Main(), 0xE800);
    ASSERT_NE(nullptr, toolbar);
    const HIMAGELIST normal = ToolbarImages(toolbar, TB_GETIMAGELIST);
    const HIMAGELIST hot = ToolbarImages(toolbar, TB_GETHOTIMAGELIST);
    const HIMAGELIST disabled = ToolbarImages(toolbar, TB_GETDISABLEDIMAGELIST);
    for (HIMAGELIST list : {normal, hot, disabled}) {
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(8, ImageList_GetImageCount(list));
        int width = 0, height = 0;
        ImageList_GetIconSize(list, &width, &height);
        EXPECT_EQ(32, width);
        EXPECT_EQ(32, height);
    }

    // The bitmap's corner is the mask colour; the Save image's body is blue.
    const POINT corner = {0, 0}, body = {5, 14};
    const COLORREF saveBlue = RGB(44, 90, 140);
    EXPECT_EQ(RGB(0, 0, 255), DrawnPixel(normal, 0, corner));
    EXPECT_EQ(RGB(0, 0, 255), DrawnPixel(hot, 0, corner));
    EXPECT_EQ(RGB(162, 162, 162), DrawnPixel(disabled, 0, corner));
    EXPECT_EQ(saveBlue, DrawnPixel(normal, 2, body));
    EXPECT_EQ(saveBlue, DrawnPixel(hot, 2, body));
    const uint8_t blue[] = {140, 90, 44, 0};
    DisabledLook look(RGB(212, 208, 200));
    ProcessedImage grayed;
    ASSERT_TRUE(RunProcessorChain(look.Chain(), blue, {1, 1}, 0xFFFFFF, grayed));
    EXPECT_EQ(RGB(grayed.pixels[2], grayed.pixels[1], grayed.pixels[0]),
              DrawnPixel(disabled, 2, body));

    // For the picture only: the studio never disables a button.
    SendMessageA(toolbar, TB_ENABLEBUTTON, ID_INSTALL_CAB, FALSE);
    SendMessageA(toolbar, TB_SETHOTITEM, 1, 0);
    RECT window;
    GetWindowRect(Main(), &window);
    SaveScreenPng(window, "studio-toolbar-hot-open-disabled-install.png");
    SendMessageA(toolbar, TB_ENABLEBUTTON, ID_INSTALL_CAB, TRUE);
}

} // namespace
