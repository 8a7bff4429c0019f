// Quick Help, the About box, the CAB-installation notice and the input box.
#include "StudioWindowSupport.h"

#include "AboutDlg.h"
#include "HelperProcess.h"
#include "CABInstallMessage.h"
#include "InputBox.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <filesystem>

namespace {

// Runs the test in a folder of its own: the help texts are looked up in the
// current folder.
class InFolder : public StudioWindowTest {
protected:
    void SetUp() override
    {
        StudioWindowTest::SetUp();
        GetCurrentDirectoryA(sizeof m_previous, m_previous);
        SetCurrentDirectoryA(m_dir.File("").c_str());
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_previous);
        StudioWindowTest::TearDown();
    }
    // The help text as the build puts it beside the program.
    void PlaceHelpText(const char* name)
    {
        std::filesystem::copy_file(BesideTest(std::filesystem::path(name).c_str()), m_dir.File(name));
    }
    std::string RichText(HWND dialog, int id)
    {
        char text[4096] = {};
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }
    char m_previous[MAX_PATH] = {};
};

HWND QuickHelpWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM result) {
        if (GetDlgItem(hwnd, IDC_QUICKHELP_TEXT)) {
            *reinterpret_cast<HWND*>(result) = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

using QuickHelp = InFolder;

TEST_F(QuickHelp, ShownOnceAtTheFirstActivationBelowTheWorkAreasCorner)
{
    g_GlobalSettings.m_bHideQuickHelp = 0;
    OpenMainWindow();
    ASSERT_TRUE(ServeUntil([] { return QuickHelpWindow() && IsWindowVisible(QuickHelpWindow()); }, 5000));
    HWND help = QuickHelpWindow();
    EXPECT_EQ("No help found.", RichText(help, IDC_QUICKHELP_TEXT));
    RECT window, work;
    GetWindowRect(help, &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.right - 50, window.right);
    EXPECT_EQ(work.bottom - 100, window.bottom);

    // Escape hides it; later activations ask again without effect.
    PostMessageA(GetDlgItem(help, IDC_QUICKHELP_HIDE), WM_KEYDOWN, VK_ESCAPE, 0);
    ServeUntil([&] { return !IsWindowVisible(help); }, 2000);
    EXPECT_EQ(0, SendMessageA(Main(), WM_SHOWQUICKHELP, 0, 0));
    SendMessageA(Main(), WM_ACTIVATE, WA_ACTIVE, 0);
    ServePending();
    EXPECT_FALSE(IsWindowVisible(help));

    // The menu shows it where the user left it.
    SetWindowPos(help, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(Main(), WM_COMMAND, ID_QUICK_HELP, 0);
    EXPECT_TRUE(IsWindowVisible(help));
    GetWindowRect(help, &window);
    EXPECT_EQ(10, window.left);

    // Close takes the check box into the preferences.
    SendDlgItemMessageA(help, IDC_QUICKHELP_HIDE, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(help, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindowVisible(help));
    EXPECT_EQ(1, g_GlobalSettings.m_bHideQuickHelp);
}

TEST_F(QuickHelp, SuppressedAtStartUpButShownByTheMenuWithItsText)
{
    PlaceHelpText("quickhelp_p1.rtf");
    OpenMainWindow();
    ServePending();
    EXPECT_EQ(nullptr, QuickHelpWindow());
    EXPECT_EQ(1, SendMessageA(Main(), WM_SHOWQUICKHELP, 0, 0));
    SendMessageA(Main(), WM_COMMAND, ID_QUICK_HELP, 0);
    HWND help = QuickHelpWindow();
    ASSERT_NE(nullptr, help);
    EXPECT_TRUE(IsWindowVisible(help));
    // The rich text is shown as text, not as its markup.
    const std::string text = RichText(help, IDC_QUICKHELP_TEXT);
    EXPECT_EQ(0u, text.find("Marivant Studio: Quick Help")) << text;
    EXPECT_EQ(std::string::npos, text.find("\\rtf"));
    EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(help, IDC_QUICKHELP_HIDE, BM_GETCHECK, 0, 0));
}

using CabNotice = InFolder;

TEST_F(CabNotice, WithoutItsTextItEndsAtOnceUnseen)
{
    CCABInstallMessage notice;
    INT_PTR result = -1;
    EXPECT_TRUE(Answering({}, [&] { result = notice.DoModal(); }).empty());
    EXPECT_EQ(0, result);
}

TEST_F(CabNotice, ContinueAndCancelTakeTheCheckBox)
{
    PlaceHelpText("cabinstall_message.rtf");
    const struct {
        int button;
        bool tick;
        INT_PTR result;
        int32_t suppressed;
    } rows[] = {
        {IDOK, false, IDOK, 0}, {IDCANCEL, true, IDCANCEL, 1}, {IDOK, false, IDOK, 0},
    };
    for (const auto& row : rows) {
        CCABInstallMessage notice;
        INT_PTR result = -1;
        std::string text;
        Answering({{"Marivant CAB Installation",
                    [&](HWND dialog) {
                        text = RichText(dialog, IDC_CABNOTICE_TEXT);
                        SendDlgItemMessageA(dialog, IDC_CABNOTICE_HIDE, BM_SETCHECK,
                                            row.tick ? BST_CHECKED : BST_UNCHECKED, 0);
                        Press(row.button)(dialog);
                    }}},
                  [&] { result = notice.DoModal(); });
        EXPECT_EQ(row.result, result) << row.button;
        EXPECT_EQ(row.suppressed, g_GlobalSettings.m_bHideCabMessage) << row.button;
        EXPECT_EQ(0u, text.find("Installing Marivant on the device")) << text;
    }
}

TEST_F(InFolder, AboutShowsTheExecutablesFileVersion)
{
    std::string version;
    CAboutDlg about;
    Answering({{"About Marivant Studio",
                [&](HWND dialog) {
                    version = ControlText(dialog, IDC_VERSION);
                    Press(IDOK)(dialog);
                }}},
              [&] { about.DoModal(); });
    // The same number as the version's text, which the resource states.
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::vector<char> info(GetFileVersionInfoSizeA(path, nullptr));
    ASSERT_FALSE(info.empty());
    GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data());
    char* fileVersion = nullptr;
    UINT length = 0;
    VerQueryValueA(info.data(), "\\StringFileInfo\\040904e4\\FileVersion",
                   reinterpret_cast<void**>(&fileVersion), &length);
    ASSERT_NE(nullptr, fileVersion);
    EXPECT_EQ(std::string("v") + fileVersion, version);
}

// A special build's name follows the number, whole or not at all.
TEST(AboutVersion, SpecialBuildIsAppendedOnlyWhereItFits)
{
    char buffer[80];
    const struct {
        size_t size;
        const char* text;
    } rows[] = {
        {64, "v2.3.4.5-private-build"}, {23, "v2.3.4.5-private-build"},
        {22, "v2.3.4.5"}, {9, "v2.3.4.5"}, {5, "v2.3"},
    };
    for (const auto& row : rows) {
        memset(buffer, 'x', sizeof buffer);
        FormatModuleVersion(std::filesystem::path(BesideTest(L"version_probe.exe")).string().c_str(),
                            buffer, row.size);
        EXPECT_STREQ(row.text, buffer) << "size " << row.size;
        EXPECT_EQ('x', buffer[row.size]) << "size " << row.size;
    }
    strcpy(buffer, "untouched");
    FormatModuleVersion("C:\\no\\such\\file.exe", buffer, sizeof buffer);
    EXPECT_STREQ("untouched", buffer);
}

class InputBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_owner = CreateWindowExA(0, "STATIC", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(m_owner); }
    // Shows the box and runs the answer on it once it is up.
    BOOL Ask(CInputBox& box, const std::function<void(HWND)>& answer)
    {
        BOOL result = -1;
        ModalScript script({{"Marivant Studio", [&](HWND window) {
                                 ownerDisabled = !IsWindowEnabled(m_owner);
                                 answer(window);
                             }}});
        script.Run([&] { result = box.Show("Marivant Studio", "Please enter old security code"); });
        EXPECT_TRUE(script.Done());
        return result;
    }
    static HWND Edit(HWND box) { return FindWindowExA(box, nullptr, "Edit", nullptr); }
    static HWND Button(HWND box, const char* text)
    {
        return FindWindowExA(box, nullptr, "Button", text);
    }
    static void Key(HWND window, WPARAM key) { PostMessageA(window, WM_KEYDOWN, key, 0); }
    HWND m_owner = nullptr;
    bool ownerDisabled = false;
};

TEST_F(InputBoxTest, EnterConfirmsTextEscapeCancels)
{
    CInputBox box(m_owner, ES_NUMBER);
    // Enter on an empty edit does nothing; typed letters do not enter a
    // number box; Enter confirms also from the Cancel button.
    EXPECT_TRUE(Ask(box, [](HWND window) {
        Key(Edit(window), VK_RETURN);
        for (char c : {'4', 'a', '7'})
            PostMessageA(Edit(window), WM_CHAR, c, 0);
        SetFocus(Button(window, "Cancel"));
        Key(Button(window, "Cancel"), VK_RETURN);
    }));
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    ASSERT_NE(nullptr, box.m_pszText);
    EXPECT_STREQ("47", box.m_pszText);

    // Escape returns FALSE and keeps the text confirmed before.
    EXPECT_FALSE(Ask(box, [](HWND window) {
        SetWindowTextA(Edit(window), "99");
        Key(Edit(window), VK_ESCAPE);
    }));
    EXPECT_STREQ("47", box.m_pszText);

    // The buttons act as the keys.
    EXPECT_FALSE(Ask(box, [](HWND window) {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_TRUE(Ask(box, [](HWND window) {
        SetWindowTextA(Edit(window), "5");
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_STREQ("5", box.m_pszText);

    // Closing it from its system menu cancels.
    EXPECT_FALSE(Ask(box, [](HWND window) {
        SetWindowTextA(Edit(window), "6");
        PostMessageA(window, WM_CLOSE, 0, 0);
    }));
    EXPECT_STREQ("5", box.m_pszText);
}

// Tab moves the focus edit, OK, Cancel, edit, whichever window has it.
TEST_F(InputBoxTest, TabCyclesEditOkCancelAndThePromptShows)
{
    static std::vector<HWND> s_focused;
    s_focused.clear();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, [](int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_SETFOCUS)
            s_focused.push_back(call->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }, nullptr, GetCurrentThreadId());
    CInputBox box(m_owner, 0);
    HWND edit = nullptr, ok = nullptr, cancel = nullptr;
    std::string prompt;
    Ask(box, [&](HWND window) {
        edit = Edit(window);
        ok = Button(window, "OK");
        cancel = Button(window, "Cancel");
        char text[128] = {};
        GetWindowTextA(FindWindowExA(window, nullptr, "Static", nullptr), text, sizeof text);
        prompt = text;
        s_focused.clear();
        Key(edit, VK_TAB);
        Key(ok, VK_TAB);
        Key(cancel, VK_TAB);
        Key(edit, VK_ESCAPE);
    });
    UnhookWindowsHookEx(hook);
    EXPECT_EQ((std::vector<HWND>{ok, cancel, edit}),
              std::vector<HWND>(s_focused.begin(), s_focused.begin() + std::min<size_t>(3, s_focused.size())));
    EXPECT_EQ("Please enter old security code", prompt);
}

} // namespace
