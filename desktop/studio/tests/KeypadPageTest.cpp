// The Keypad page and its shortcut dialog, driven by messages in the test's
// own process.
#include "StudioWindowSupport.h"

#include "AssignShortcutsDlg.h"
#include "StudioResources.h"

namespace {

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

// Escape ends the dialog with the cancel result, as Cancel does.
TEST(AssignShortcuts, EscapeCancels)
{
    LoadStudioControlClasses();
    CAssignShortcutsDlg dialog;
    INT_PTR result = 0;
    ModalScript script({{"Assign Shortcuts", [](HWND d) {
        SetDlgItemTextA(d, IDC_SHORTCUT_KEY_CODE, "27");
        HWND edit = GetDlgItem(d, IDC_SHORTCUT_KEY_CODE);
        SetFocus(edit);
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    }}});
    script.Run([&] { result = dialog.DoModal(); });
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(IDCANCEL, result);
}

} // namespace
