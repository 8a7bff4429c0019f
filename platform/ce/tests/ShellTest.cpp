// Full-screen control and dialog initialisation over the simulated shell's windows.
#include <ce/ce.h>

#include <gtest/gtest.h>

namespace {

HWND CreateWindowOfClass(const wchar_t *className, DWORD style, int height)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, L"", style, 0, 0, 240, height, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

// A stand-in of the shell's taskbar for one test.
struct TaskBar {
    HWND hwnd = CreateWindowOfClass(L"HHTaskBar", WS_POPUP | WS_VISIBLE, 26);
    ~TaskBar() { DestroyWindow(hwnd); }
};

}  // namespace

TEST(SHFullScreen, ShowsAndHidesTheTaskBarAndStartIcon)
{
    TaskBar taskbar;
    ASSERT_NE(nullptr, taskbar.hwnd);
    HWND app = CreateWindowOfClass(L"FullScreenApp", WS_POPUP, 100);

    ASSERT_TRUE(SHFullScreen(app, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
    EXPECT_FALSE(IsWindowVisible(taskbar.hwnd));
    EXPECT_NE(nullptr, GetPropW(taskbar.hwnd, L"StartIconHidden"));

    ASSERT_TRUE(SHFullScreen(app, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON));
    EXPECT_TRUE(IsWindowVisible(taskbar.hwnd));
    EXPECT_EQ(nullptr, GetPropW(taskbar.hwnd, L"StartIconHidden"));

    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
    DestroyWindow(app);
}

TEST(SHInitDialog, SizesTheDialogToTheScreenBelowTheTaskBar)
{
    TaskBar taskbar;
    HWND dialog = CreateWindowOfClass(L"DialogUnderTest", WS_POPUP, 50);
    SHINITDLGINFO info = {SHIDIM_FLAGS, dialog,
                          SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    ASSERT_TRUE(SHInitDialog(&info));

    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(26, rect.top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rect.right);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), rect.bottom);
    EXPECT_NE(0, GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);

    SHINITDLGINFO noMask = {0, dialog, SHIDIF_SIZEDLGFULLSCREEN};
    EXPECT_FALSE(SHInitDialog(&noMask));
    DestroyWindow(dialog);
}
