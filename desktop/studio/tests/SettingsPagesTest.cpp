// The settings pages: every control exchanged with its field of the project
// in both directions, the rules between controls, the refusals, and the
// frame's store and load.
#include "StudioWindowSupport.h"

#include "BuildTexts.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <map>

namespace {

class SettingsPages : public StudioWindowTest {
protected:
    void SetUp() override
    {
        StudioWindowTest::SetUp();
        OpenMainWindow();
    }
    int Store() { return m_main->GetTabCtrl().ExchangePageData(1); }
    int Load() { return m_main->GetTabCtrl().ExchangePageData(0); }
    std::string Text(PageIndex page, int id) const { return ControlText(Page(page), id); }
};

// Each check box and the field it stands for.
struct Binding {
    PageIndex page;
    int id;
    int32_t& field;
};

TEST_F(SettingsPages, EveryCheckBoxCarriesItsFieldBothWays)
{
    CProjectSettings& p = g_Project;
    const Binding bindings[] = {
        {kGeneral, IDC_SHOW_DATE, p.Main.ShowDate},
        {kGeneral, IDC_SHOW_TIME, p.Main.ShowTime},
        {kGeneral, IDC_SHOW_WIFI, p.Main.ShowWiFi},
        {kGeneral, IDC_TASK_MANAGER, p.Main.TaskManager},
        {kGeneral, IDC_BATTERY_INDICATOR, p.Main.BatteryIndicator},
        {kGeneral, IDC_FIT_TO_SCREEN, p.Main.FitToScreen},
        {kPhone, IDC_PHONE_SUPPORT, p.Phone.Enable},
        {kPhone, IDC_CALL_BUTTON, p.Phone.EnableCallButton},
        {kPhone, IDC_HANGUP_BUTTON, p.Phone.EnableHangupButton},
        {kPhone, IDC_SIGNAL_STRENGTH, p.Phone.ShowSignalStrengthIndicator},
        {kToolbox, IDC_NETWORK_INFORMATION, p.ToolBox.NetworkInformation},
        {kToolbox, IDC_VOLUME_CONTROL, p.ToolBox.VolumeControl},
        {kToolbox, IDC_ALIGN_SCREEN, p.ToolBox.AlignScreen},
        {kToolbox, IDC_TOOLBOX_ICON, p.ToolBox.ShowIconOnMainScreen},
        {kAdministrator, IDC_BEEP_ON_TAP, p.Admin.BeepOnTap},
        {kAdministrator, IDC_SHOW_PRESSED_STATE, p.Admin.ShowButtonPressedStateOnTap},
        {kAdministrator, IDC_SHOW_UNLOCK_ICON, p.Admin.ShowUnlockIconOnMainScreen},
        {kMisc, IDC_DISABLE_ACTIVESYNC, p.Misc.DisableActiveSync},
        {kMisc, IDC_DISABLE_INSTALLATION, p.Misc.DisableInstallation},
        {kMisc, IDC_DISABLE_AUTORUN, p.Misc.DisableAutorun},
        {kMisc, IDC_ENABLE_TASKBAR, p.Misc.EnableTaskbar},
        {kMisc, IDC_ASK_TO_LAUNCH, p.Misc.AskUserToLaunchMarivant},
        {kMisc, IDC_ENABLE_LOGGING, p.Log.EnableLogging},
        {kMisc, IDC_SHOW_TASKBAR, p.Misc.ShowTaskbar},
    };
    for (const Binding& b : bindings) {
        for (int value : {0, 1}) {
            g_Project.ResetToDefaults();
            b.field = value;
            EXPECT_EQ(0, Load());
            EXPECT_EQ(value == 1, Checked(b.page, b.id)) << "load " << value << " into " << b.id;
            SetCheck(b.page, b.id, value == 0);
            const CProjectSettings before = g_Project;
            EXPECT_EQ(0, Store());
            EXPECT_EQ(value == 0 ? 1 : 0, b.field) << "store into " << b.id;
            // Nothing but this field changed.
            b.field = value;
            EXPECT_TRUE(before == g_Project) << "store of " << b.id << " changed another field";
        }
    }
    // The hidden taskbar box stays hidden: its value only passes through.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(Page(kMisc), IDC_SHOW_TASKBAR)));
    // A value other than 0, 1 or 2 is on for the device: it shows checked,
    // and is stored as the page shows it.
    for (const Binding& b : bindings) {
        for (int value : {7, -1}) {
            g_Project.ResetToDefaults();
            b.field = value;
            EXPECT_EQ(0, Load());
            EXPECT_TRUE(Checked(b.page, b.id)) << "load " << value << " into " << b.id;
            EXPECT_EQ(0, Store());
            EXPECT_EQ(1, b.field) << "store of " << value << " from " << b.id;
        }
    }
}

TEST_F(SettingsPages, PhoneKeysFollowPhoneSupportAfterEveryLoadAndClick)
{
    SelectTab(kPhone);
    const int dependent[] = {IDC_CALL_BUTTON, IDC_HANGUP_BUTTON, IDC_SIGNAL_STRENGTH};
    auto dependentEnabled = [&](bool enabled) {
        for (int id : dependent)
            EXPECT_EQ(enabled, Enabled(kPhone, id)) << "control " << id;
    };
    dependentEnabled(false);
    g_Project.Phone.Enable = 1;
    Load();
    EXPECT_TRUE(Checked(kPhone, IDC_PHONE_SUPPORT));
    dependentEnabled(true);
    g_Project.Phone.Enable = 0;
    Load();
    dependentEnabled(false);
    SendDlgItemMessageA(Page(kPhone), IDC_PHONE_SUPPORT, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(kPhone, IDC_PHONE_SUPPORT));
    dependentEnabled(true);
}

TEST_F(SettingsPages, AdministratorCodeIsMaskedClearedAndStoredTrimmed)
{
    SelectTab(kAdministrator);
    HWND page = Page(kAdministrator);
    HWND code = GetDlgItem(page, IDC_ADMIN_CODE);
    EXPECT_TRUE(Checked(kAdministrator, IDC_PRIVACY));
    EXPECT_EQ('*', SendMessageA(code, EM_GETPASSWORDCHAR, 0, 0));

    SendDlgItemMessageA(page, IDC_PRIVACY, BM_CLICK, 0, 0);
    EXPECT_EQ(0, SendMessageA(code, EM_GETPASSWORDCHAR, 0, 0));
    EXPECT_EQ(code, GetFocus());
    SendDlgItemMessageA(page, IDC_PRIVACY, BM_CLICK, 0, 0);
    EXPECT_EQ('*', SendMessageA(code, EM_GETPASSWORDCHAR, 0, 0));

    // A pasted code brings blanks along; they are not stored.
    SetWindowTextA(code, "  4711\t");
    Store();
    EXPECT_STREQ("4711", g_Project.Admin.AdminCode);

    // Clear empties the code and shows the project's check boxes again.
    SetCheck(kAdministrator, IDC_BEEP_ON_TAP, false);
    SendDlgItemMessageA(page, IDC_CLEAR_CODE, BM_CLICK, 0, 0);
    EXPECT_EQ("", Text(kAdministrator, IDC_ADMIN_CODE));
    EXPECT_TRUE(Checked(kAdministrator, IDC_BEEP_ON_TAP));
    Store();
    EXPECT_STREQ("", g_Project.Admin.AdminCode);

    // A loaded code shows as the project holds it; the edit takes 63 characters.
    CopyAnsi(g_Project.Admin.AdminCode, sizeof g_Project.Admin.AdminCode, "123");
    Load();
    EXPECT_EQ("123", Text(kAdministrator, IDC_ADMIN_CODE));
    EXPECT_EQ(63, SendMessageA(code, EM_GETLIMITTEXT, 0, 0));
}

// Text that is not an unsigned number in the delay is refused with a
// message. The exchange stops at the delay, so the store answers -1 rather
// than go on without the page's later fields; the delay keeps its value,
// and the user is left on it, on its page, whichever page was showing.
TEST_F(SettingsPages, ARefusedDelayStopsTheStoreOnTheDelay)
{
    g_Project.Misc.StartupDelayAfterReset = 15;
    g_Project.Log.EnableLogging = 0;
    Load();
    EXPECT_EQ("15", Text(kMisc, IDC_STARTUP_DELAY));

    const std::string refused = Message("Enter a positive integer.");
    for (const char* text : {"", "4294967296", "99999999999", "-5", "1 5"}) {
        SelectTab(kGeneral);
        SetDlgItemTextA(Page(kMisc), IDC_STARTUP_DELAY, text);
        SetCheck(kMisc, IDC_ENABLE_LOGGING, true);
        int result = 0;
        EXPECT_EQ(std::vector<std::string>{refused},
                  Answering({{std::string(theApp.m_pszAppName), Press(IDOK)}},
                            [&] { result = Store(); }))
            << "'" << text << "'";
        EXPECT_EQ(-1, result) << "'" << text << "'";
        EXPECT_EQ(15, g_Project.Misc.StartupDelayAfterReset) << "'" << text << "'";
        EXPECT_EQ(kMisc, m_main->GetTabCtrl().GetCurSel()) << "'" << text << "'";
        EXPECT_TRUE(IsWindowVisible(Page(kMisc))) << "'" << text << "'";
        EXPECT_EQ(GetDlgItem(Page(kMisc), IDC_STARTUP_DELAY), GetFocus()) << "'" << text << "'";
    }
    SetDlgItemTextA(Page(kMisc), IDC_STARTUP_DELAY, "30");
    EXPECT_EQ(0, Store());
    EXPECT_EQ(30, g_Project.Misc.StartupDelayAfterReset);
    EXPECT_EQ(1, g_Project.Log.EnableLogging);
}

// A code that the device's logon keypad cannot type (other characters than
// digits, which a paste brings past the digits-only edit, or more than 32
// digits) is refused on a store, on the code; a code that the project
// already held passes, for the build to refuse.
TEST_F(SettingsPages, ACodeTheKeypadCannotTypeIsRefused)
{
    HWND code = GetDlgItem(Page(kAdministrator), IDC_ADMIN_CODE);
    const struct {
        std::string typed;
        const char* stored; // nullptr: refused
    } rows[] = {
        {"2468 13a", nullptr},
        {"12-34", nullptr},
        {std::string(33, '7'), nullptr},
        {" 13a ", nullptr},
        {std::string(32, '7'), "77777777777777777777777777777777"},
        {"\t2468 ", "2468"},
        {"", ""},
    };
    for (const auto& row : rows) {
        CopyAnsi(g_Project.Admin.AdminCode, sizeof g_Project.Admin.AdminCode, "1357");
        Load();
        SelectTab(kGeneral);
        SetWindowTextA(code, row.typed.c_str());
        SetCheck(kAdministrator, IDC_BEEP_ON_TAP, false);
        int result = -2;
        std::string trimmed = row.typed;
        trimmed.erase(0, trimmed.find_first_not_of(" \t"));
        trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
        const std::vector<std::string> seen = Answering(
            row.stored ? std::vector<ModalStep>{}
                       : std::vector<ModalStep>{{std::string(theApp.m_pszAppName), Press(IDOK)}},
            [&] { result = Store(); });
        if (row.stored) {
            EXPECT_TRUE(seen.empty()) << row.typed;
            EXPECT_EQ(0, result) << row.typed;
            EXPECT_STREQ(row.stored, g_Project.Admin.AdminCode) << row.typed;
            EXPECT_EQ(0, g_Project.Admin.BeepOnTap) << row.typed;
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{Message(AdminCodeKeypadProblem(trimmed)
                                                   + "\n\nPlease correct the admin code.")},
                  seen)
            << row.typed;
        EXPECT_EQ(-1, result) << row.typed;
        EXPECT_STREQ("1357", g_Project.Admin.AdminCode) << row.typed;
        EXPECT_EQ(kAdministrator, m_main->GetTabCtrl().GetCurSel()) << row.typed;
        EXPECT_EQ(code, GetFocus()) << row.typed;
    }

    // Held by the project (an older file): shown and stored as it is.
    CopyAnsi(g_Project.Admin.AdminCode, sizeof g_Project.Admin.AdminCode, "12a4");
    Load();
    EXPECT_EQ(0, Store());
    EXPECT_STREQ("12a4", g_Project.Admin.AdminCode);
}

// The frame's store and load: every page in tab order, a page that refuses
// stops the pages after it, and only a complete load marks the project open.
TEST_F(SettingsPages, ExchangeRunsInTabOrderAndStopsAtARefusal)
{
    static std::vector<std::pair<int, WPARAM>>* s_log;
    static std::map<HWND, WNDPROC> s_original;
    static std::map<HWND, int> s_index;
    std::vector<std::pair<int, WPARAM>> log;
    s_log = &log;
    s_original.clear();
    s_index.clear();
    const WNDPROC recorder = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_PAGEDATA) {
            s_log->push_back({s_index[hwnd], wParam});
            if (s_index[hwnd] == kPhone)
                return -1;
        }
        return CallWindowProcA(s_original[hwnd], hwnd, message, wParam, lParam);
    };
    for (int i = kGeneral; i <= kMisc; ++i) {
        HWND page = Page(static_cast<PageIndex>(i));
        s_index[page] = i;
        s_original[page] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recorder)));
    }
    g_Project.ProjectOpen = 2;
    EXPECT_EQ(-1, Load());
    EXPECT_EQ(2, g_Project.ProjectOpen);
    EXPECT_EQ((std::vector<std::pair<int, WPARAM>>{{kGeneral, 0}, {kKeypad, 0}, {kPhone, 0}}), log);
    log.clear();
    SelectTab(kMisc);
    EXPECT_EQ(-1, Store());
    EXPECT_EQ((std::vector<std::pair<int, WPARAM>>{{kGeneral, 1}, {kKeypad, 1}, {kPhone, 1}}), log);
    // A refusing store shows the page that refused.
    EXPECT_EQ(kPhone, m_main->GetTabCtrl().GetCurSel());
    EXPECT_TRUE(IsWindowVisible(Page(kPhone)));
    EXPECT_FALSE(IsWindowVisible(Page(kMisc)));
    for (auto& [page, original] : s_original)
        SetWindowLongPtrA(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));

    EXPECT_EQ(0, Store());
    EXPECT_EQ(2, g_Project.ProjectOpen);
    EXPECT_EQ(0, Load());
    EXPECT_EQ(1, g_Project.ProjectOpen);
}

} // namespace
