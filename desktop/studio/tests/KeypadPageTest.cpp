// The Keypad page and its shortcut dialog, driven by messages in the test's
// own process.
#include "StudioWindowSupport.h"

#include "AssignShortcutsDlg.h"
#include "StudioResources.h"

#include <commctrl.h>

namespace {

class KeypadPage : public StudioWindowTest {
protected:
    void SetUp() override
    {
        StudioWindowTest::SetUp();
        OpenMainWindow();
        SelectTab(kKeypad);
    }
    int Store() { return m_main->GetTabCtrl().ExchangePageData(1); }
    int Load() { return m_main->GetTabCtrl().ExchangePageData(0); }
    HWND Control(int id) const { return GetDlgItem(Page(kKeypad), id); }
    void Click(int id) const
    {
        SendMessageA(Page(kKeypad), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Control(id)));
    }
    CCheckListBox& StandardKeys() const
    {
        return *static_cast<CCheckListBox*>(CWnd::FromHandle(Control(IDC_STANDARD_KEYS)));
    }
    std::vector<std::string> CheckedStandardKeys() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < StandardKeys().GetCount(); ++i)
            if (StandardKeys().GetCheck(i) == BST_CHECKED)
                names.push_back(ListText(IDC_STANDARD_KEYS, i));
        return names;
    }
    std::string ListText(int id, int item) const
    {
        const LRESULT length = SendMessageA(Control(id), LB_GETTEXTLEN, item, 0);
        std::string text(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(Control(id), LB_GETTEXT, item, reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(length));
        return text;
    }
    std::vector<std::string> CustomKeys() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < SendMessageA(Control(IDC_CUSTOM_KEYS), LB_GETCOUNT, 0, 0); ++i)
            texts.push_back(ListText(IDC_CUSTOM_KEYS, i));
        return texts;
    }
    // "key code|action" of each row.
    std::vector<std::string> ShortcutRows() const
    {
        CListCtrl& list = *static_cast<CListCtrl*>(CWnd::FromHandle(Control(IDC_SHORTCUTS)));
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(std::string(list.GetItemText(i, 0)) + "|"
                           + std::string(list.GetItemText(i, 1)));
        return rows;
    }
    // Adds a custom key through the prompt; the answers to what follows.
    std::vector<std::string> TypeCustomKey(const std::string& text,
                                           std::vector<ModalStep> after = {})
    {
        std::vector<ModalStep> steps = {{"Marivant Studio", [text](HWND box) {
            HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
            // Set, not typed: pasted text passes the digit filter too.
            SetWindowTextA(edit, text.c_str());
            PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        }}};
        steps.insert(steps.end(), after.begin(), after.end());
        return Answering(std::move(steps), [&] { Click(IDC_ADD_CUSTOM_KEY); });
    }
    std::string m_appName = std::string(theApp.m_pszAppName);
};

// Enabled keys: the standard ones checked, the others custom keys; a store
// writes the custom keys first, then the checked standard keys in table
// order. Codes from a file survive whatever their value.
TEST_F(KeypadPage, EnabledKeysLoadIntoBothListsAndStoreCustomFirst)
{
    const struct {
        std::vector<int32_t> loaded;
        std::vector<std::string> checked;
        std::vector<std::string> custom;
        std::vector<int32_t> stored;
    } rows[] = {
        {{13, 37, 65}, {"Return", "A"}, {"37"}, {37, 13, 65}},
        {{13, 13}, {"Return"}, {}, {13}},
        {{37, 37}, {}, {"37", "37"}, {37, 37}},
        {{222, 300, -5, 13 + 256, 0, INT32_MIN}, {"Apostrophe"},
         {"300", "-5", "269", "0", "-2147483648"}, {300, -5, 269, 0, INT32_MIN, 222}},
        {{}, {}, {}, {}},
    };
    for (const auto& row : rows) {
        g_Project.ResetToDefaults();
        g_Project.Keypad.EnabledKeys = row.loaded;
        EXPECT_EQ(0, Load());
        EXPECT_EQ(90, StandardKeys().GetCount());
        EXPECT_EQ(row.checked, CheckedStandardKeys());
        EXPECT_EQ(row.custom, CustomKeys());
        EXPECT_EQ(0, Store());
        EXPECT_EQ(row.stored, g_Project.Keypad.EnabledKeys);
    }
    // The list shows the table, once, however often the page is loaded.
    for (int i = 0; i < 90; ++i) {
        EXPECT_EQ(g_StandardKeys[i].Name, ListText(IDC_STANDARD_KEYS, i)) << "item " << i;
        EXPECT_EQ(g_StandardKeys[i].KeyCode, StandardKeys().GetItemData(i)) << "item " << i;
    }
}

// The key lists work only while the keypad is locked; the shortcuts always.
// Unlocked, the lists are still stored as shown.
TEST_F(KeypadPage, KeyListsFollowTheDisableCheckBox)
{
    const int keyControls[] = {IDC_STANDARD_KEYS, IDC_CUSTOM_KEYS, IDC_ADD_CUSTOM_KEY,
                               IDC_REMOVE_CUSTOM_KEY};
    auto expectEnabled = [&](bool enabled, const char* when) {
        for (int id : keyControls)
            EXPECT_EQ(enabled, IsWindowEnabled(Control(id)) != FALSE) << id << " " << when;
        for (int id : {IDC_SHORTCUTS, IDC_ADD_SHORTCUT, IDC_REMOVE_SHORTCUT, IDC_DISABLE_KEYPAD})
            EXPECT_TRUE(IsWindowEnabled(Control(id))) << id << " " << when;
    };
    expectEnabled(true, "at start");
    g_Project.Keypad.DisableKeypad = 0;
    g_Project.Keypad.EnabledKeys = {37, 13};
    Load();
    EXPECT_FALSE(Checked(kKeypad, IDC_DISABLE_KEYPAD));
    expectEnabled(false, "loaded unlocked");
    g_Project.Keypad.DisableKeypad = 1;
    Load();
    EXPECT_TRUE(Checked(kKeypad, IDC_DISABLE_KEYPAD));
    expectEnabled(true, "loaded locked");

    SendMessageA(Control(IDC_DISABLE_KEYPAD), BM_CLICK, 0, 0);
    expectEnabled(false, "clicked");
    EXPECT_EQ(1, g_Project.Keypad.DisableKeypad) << "a click changes the project only at a store";
    Store();
    EXPECT_EQ(0, g_Project.Keypad.DisableKeypad);
    EXPECT_EQ((std::vector<int32_t>{37, 13}), g_Project.Keypad.EnabledKeys);

    // A value other than 0, 1 or 2 locks the device's keys: it shows
    // checked, with the key lists that go with it, and is stored so.
    g_Project.Keypad.DisableKeypad = 7;
    Load();
    EXPECT_TRUE(Checked(kKeypad, IDC_DISABLE_KEYPAD));
    expectEnabled(true, "loaded 7");
    Store();
    EXPECT_EQ(1, g_Project.Keypad.DisableKeypad);
}

// Typed key codes: a standard key's code is refused with its name, any
// other number is added as typed and stored as the number; text that is not
// a number is refused.
TEST_F(KeypadPage, TypedCustomKeysAreCheckedAgainstTheStandardKeys)
{
    const std::string standardA = Message(
        "Key Code 65 is same as for standard key \"A\".\nPlease select it in the standard keys "
        "list or try again.");
    const struct {
        const char* typed;
        std::string refusal; // empty: added
    } rows[] = {
        {"65", standardA},
        {"37", ""},
        {"007", ""},
        {"300", ""},
        {"37", ""},
        {"abc", Message("Key Code \"abc\" is not a decimal number from 0 to 2147483647.\n"
                        "Please try again.")},
        {"2147483648", Message("Key Code \"2147483648\" is not a decimal number from 0 to "
                               "2147483647.\nPlease try again.")},
    };
    for (const auto& row : rows) {
        const std::vector<std::string> before = CustomKeys();
        std::vector<std::string> seen = {"Marivant Studio|"};
        std::vector<ModalStep> after;
        if (!row.refusal.empty()) {
            seen.push_back(row.refusal);
            after.push_back({m_appName, Press(IDOK)});
        }
        EXPECT_EQ(seen, TypeCustomKey(row.typed, after)) << row.typed;
        std::vector<std::string> expected = before;
        if (row.refusal.empty())
            expected.push_back(row.typed);
        EXPECT_EQ(expected, CustomKeys()) << row.typed;
    }
    // Cancelled: nothing changes.
    EXPECT_EQ(std::vector<std::string>{"Marivant Studio|"},
              Answering({{"Marivant Studio", [](HWND box) {
                            PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
                        }}},
                        [&] { Click(IDC_ADD_CUSTOM_KEY); }));
    EXPECT_EQ((std::vector<std::string>{"37", "007", "300", "37"}), CustomKeys());

    Store();
    EXPECT_EQ((std::vector<int32_t>{37, 7, 300, 37}), g_Project.Keypad.EnabledKeys);
    Load();
    EXPECT_EQ((std::vector<std::string>{"37", "7", "300", "37"}), CustomKeys());

    // Remove takes the selected key; without a selection nothing.
    SendMessageA(Control(IDC_CUSTOM_KEYS), LB_SETCURSEL, -1, 0);
    Click(IDC_REMOVE_CUSTOM_KEY);
    EXPECT_EQ(4u, CustomKeys().size());
    SendMessageA(Control(IDC_CUSTOM_KEYS), LB_SETCURSEL, 1, 0);
    Click(IDC_REMOVE_CUSTOM_KEY);
    EXPECT_EQ((std::vector<std::string>{"37", "300", "37"}), CustomKeys());
}

// Shortcut texts show as key code and action and are stored back whole; a
// text without a comma gains one.
TEST_F(KeypadPage, ShortcutsComeBackWhole)
{
    const std::string longAction = "\\Program Files\\" + std::string(3000, 'p') + ".exe";
    g_Project.Keypad.Shortcuts = {"27,\\Windows\\clock.exe", "27,a,b", "27", ",x", "", ",,",
                                  "28," + longAction};
    Load();
    EXPECT_EQ((std::vector<std::string>{"27|\\Windows\\clock.exe", "27|a,b", "27|", "|x", "|",
                                        "|,", "28|" + longAction}),
              ShortcutRows());
    Store();
    EXPECT_EQ((NarrowTextList{"27,\\Windows\\clock.exe", "27,a,b", "27,", ",x", ",",
                                        ",,", "28," + longAction}),
              g_Project.Keypad.Shortcuts);
}

// A shortcut from the dialog goes to the end, repeated codes and all; Remove
// takes the row at the selection mark only.
TEST_F(KeypadPage, ShortcutsAreAddedAtTheEndAndRemovedAtTheMark)
{
    auto add = [&](const char* keyCode, const char* action, int button) {
        return Answering({{"Assign Shortcuts", [=](HWND d) {
                              SetDlgItemTextA(d, IDC_SHORTCUT_KEY_CODE, keyCode);
                              SetDlgItemTextA(d, IDC_SHORTCUT_ACTION, action);
                              PostMessageA(d, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                          }}},
                         [&] { Click(IDC_ADD_SHORTCUT); });
    };
    g_Project.Keypad.Shortcuts = {"27,a"};
    Load();
    add("27", " \\Windows\\b,c.exe", IDOK);
    add("F1", "x", IDOK);
    add("99", "y", IDCANCEL);
    EXPECT_EQ((std::vector<std::string>{"27|a", "27| \\Windows\\b,c.exe", "F1|x"}),
              ShortcutRows());

    HWND list = Control(IDC_SHORTCUTS);
    ListView_SetSelectionMark(list, -1);
    Click(IDC_REMOVE_SHORTCUT);
    EXPECT_EQ(3u, ShortcutRows().size());
    // Rows 0 and 2 selected, the mark on row 2.
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetItemState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    ListView_SetSelectionMark(list, 2);
    Click(IDC_REMOVE_SHORTCUT);
    EXPECT_EQ((std::vector<std::string>{"27|a", "27| \\Windows\\b,c.exe"}), ShortcutRows());
    Store();
    EXPECT_EQ((NarrowTextList{"27,a", "27, \\Windows\\b,c.exe"}), g_Project.Keypad.Shortcuts);
}

// The standard key list's items are as tall as the text of its font, also
// after the list is given another font.
TEST_F(KeypadPage, StandardKeyItemsFollowTheListFont)
{
    HWND list = Control(IDC_STANDARD_KEYS);
    auto textHeight = [list] {
        HDC dc = GetDC(list);
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(
                                                SendMessageA(list, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics = {};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(list, dc);
        return static_cast<LRESULT>(metrics.tmHeight);
    };
    auto drawn = [list] { RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    drawn();
    EXPECT_EQ(textHeight(), SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));

    const WPARAM original = static_cast<WPARAM>(SendMessageA(list, WM_GETFONT, 0, 0));
    HFONT large = CreateFontA(-30, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH, "Arial");
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
    const LRESULT before = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    ASSERT_NE(before, textHeight()) << "the larger font must change the height";
    drawn();
    EXPECT_EQ(textHeight(), SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    SendMessageA(list, WM_SETFONT, original, FALSE);
    DeleteObject(large);
}

// A project edited through every control of the page is saved, opened
// again and shows every value again.
TEST_F(KeypadPage, EditedProjectIsSavedAndShownAgainWhenOpened)
{
    HWND list = Control(IDC_STANDARD_KEYS);
    // "Home" by a click on its box, "Escape" by Space on the selected item.
    const int home = static_cast<int>(StandardKeys().FindStringExact(-1, "Home"));
    SendMessageA(list, LB_SETTOPINDEX, home, 0);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, home, reinterpret_cast<LPARAM>(&item));
    const LPARAM onBox = MAKELPARAM(item.left + 3, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    SendMessageA(list, WM_LBUTTONUP, 0, onBox);
    SendMessageA(list, LB_SETCURSEL, StandardKeys().FindStringExact(-1, "Escape"), 0);
    SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ((std::vector<std::string>{"Escape", "Home"}), CheckedStandardKeys());

    TypeCustomKey("37");
    Answering({{"Assign Shortcuts", [](HWND d) {
                  SetDlgItemTextA(d, IDC_SHORTCUT_KEY_CODE, "27");
                  SetDlgItemTextA(d, IDC_SHORTCUT_ACTION, "\\Windows\\clock.exe");
                  PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              }}},
              [&] { Click(IDC_ADD_SHORTCUT); });
    // Unlocked last: the key lists are stored as shown.
    SendMessageA(Control(IDC_DISABLE_KEYPAD), BM_CLICK, 0, 0);

    const std::string path = m_dir.File("Keys.mpj");
    Command(ID_SAVE_PROJECT, {{"Save Project", ChooseFile(path)}});
    CProjectSettings saved;
    saved.LoadFromFile(path.c_str());
    EXPECT_EQ(0, saved.Keypad.DisableKeypad);
    EXPECT_EQ((std::vector<int32_t>{37, 27, 36}), saved.Keypad.EnabledKeys);
    EXPECT_EQ((NarrowTextList{"27,\\Windows\\clock.exe"}), saved.Keypad.Shortcuts);

    m_main.reset();
    g_Project.ResetToDefaults();
    OpenMainWindow(path);
    EXPECT_FALSE(Checked(kKeypad, IDC_DISABLE_KEYPAD));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_STANDARD_KEYS)));
    EXPECT_EQ((std::vector<std::string>{"Escape", "Home"}), CheckedStandardKeys());
    EXPECT_EQ(std::vector<std::string>{"37"}, CustomKeys());
    EXPECT_EQ(std::vector<std::string>{"27|\\Windows\\clock.exe"}, ShortcutRows());
}

// The dialog's refusals, each shown alone and leaving the focus in the
// field it names; then what OK hands back.
TEST(AssignShortcuts, BlankFieldsAreRefusedAndTextsComeBackAsTyped)
{
    LoadStudioControlClasses();
    const std::string keyMissing = Message("Please enter shortcut key code.");
    const std::string actionMissing =
        Message("Please enter action i.e. path of the application to execute.");
    const struct {
        const char* keyCode;
        const char* action;
        std::string refusal; // empty: accepted
        int focus;
    } rows[] = {
        {"", "", keyMissing, IDC_SHORTCUT_KEY_CODE},
        {"   ", "\\Windows\\clock.exe", keyMissing, IDC_SHORTCUT_KEY_CODE},
        {"27", " \t", actionMissing, IDC_SHORTCUT_ACTION},
        {" 27", "\\Windows\\a,b.exe ", "", 0},
        {"F1", "x", "", 0},
    };
    for (const auto& row : rows) {
        const std::string what = std::string("'") + row.keyCode + "' '" + row.action + "'";
        CAssignShortcutsDlg dialog;
        HWND focus = nullptr, expected = nullptr;
        bool stillOpen = false;
        INT_PTR result = 0;
        std::vector<ModalStep> steps = {{"Assign Shortcuts", [&](HWND d) {
            SetDlgItemTextA(d, IDC_SHORTCUT_KEY_CODE, row.keyCode);
            SetDlgItemTextA(d, IDC_SHORTCUT_ACTION, row.action);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (row.refusal.empty())
                return;
            // Back from the message box: the dialog waits on the field.
            focus = GetFocus();
            expected = GetDlgItem(d, row.focus);
            stillOpen = IsWindowVisible(d) != FALSE;
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }}};
        if (!row.refusal.empty())
            steps.push_back({std::string(theApp.m_pszAppName), Press(IDOK)});
        ModalScript script(std::move(steps));
        script.Run([&] { result = dialog.DoModal(); });
        EXPECT_TRUE(script.Done()) << what;
        std::vector<std::string> seen = {"Assign Shortcuts|"};
        if (!row.refusal.empty())
            seen.push_back(row.refusal);
        EXPECT_EQ(seen, script.Seen()) << what;
        if (row.refusal.empty()) {
            EXPECT_EQ(IDOK, result) << what;
            EXPECT_EQ(row.keyCode, std::string(dialog.m_strKeyCode)) << what;
            EXPECT_EQ(row.action, std::string(dialog.m_strAction)) << what;
        } else {
            EXPECT_EQ(IDCANCEL, result) << what;
            EXPECT_TRUE(stillOpen) << what;
            EXPECT_EQ(expected, focus) << what;
        }
    }
}

// Escape ends the dialog with the cancel result, as Cancel does. On the way
// the dialog as the PC's screen shows it, for a person to look at.
TEST(AssignShortcuts, EscapeCancels)
{
    LoadStudioControlClasses();
    CAssignShortcutsDlg dialog;
    INT_PTR result = 0;
    ModalScript script({{"Assign Shortcuts", [](HWND d) {
        SetDlgItemTextA(d, IDC_SHORTCUT_KEY_CODE, "27");
        SetDlgItemTextA(d, IDC_SHORTCUT_ACTION, "\\Program Files\\Shop\\Scan.exe");
        RECT r;
        GetWindowRect(d, &r);
        SaveScreenPng(r, "studio-assign-shortcuts.png");
        HWND edit = GetDlgItem(d, IDC_SHORTCUT_KEY_CODE);
        SetFocus(edit);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    }}});
    script.Run([&] { result = dialog.DoModal(); });
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(IDCANCEL, result);
}

} // namespace
