// The main window class and the About dialog every device GUI program shares.
#include "Helper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

LRESULT CALLBACK TestMainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A dialog template in memory: no controls, the standard dialog class.
std::vector<WORD> EmptyDialogTemplate()
{
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto *tmpl = reinterpret_cast<DLGTEMPLATE *>(words.data());
    tmpl->style = WS_POPUP | WS_CAPTION;
    tmpl->cx = 80;
    tmpl->cy = 40;
    words.insert(words.end(), {0, 0, 0});  // no menu, standard class, no title
    return words;
}

}  // namespace

WNDPROC MainWindowProcedure() { return TestMainWndProc; }

TEST(RegisterMainWindowClass, RegistersTheProgramsProcedureOnce)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    ATOM atom = RegisterMainWindowClass(instance, L"MvHelperMainClass");
    ASSERT_NE(0, atom);
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(instance, L"MvHelperMainClass", &wc));
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW), wc.style);
    EXPECT_EQ(reinterpret_cast<void *>(TestMainWndProc), reinterpret_cast<void *>(wc.lpfnWndProc));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), wc.hbrBackground);
    EXPECT_EQ(nullptr, wc.hCursor);
    EXPECT_EQ(nullptr, wc.lpszMenuName);
    EXPECT_EQ(0, wc.cbClsExtra);
    EXPECT_EQ(0, wc.cbWndExtra);
    EXPECT_EQ(0, RegisterMainWindowClass(instance, L"MvHelperMainClass")) << "registered already";
    UnregisterClassW(L"MvHelperMainClass", instance);
}

TEST(AboutDlgProc, FullScreenDialogEndedByOkOnly)
{
    std::vector<WORD> tmpl = EmptyDialogTemplate();
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<DLGTEMPLATE *>(tmpl.data()), nullptr,
                                             AboutDlgProc, 0);
    ASSERT_NE(nullptr, dialog);
    RECT rect;
    GetWindowRect(dialog, &rect);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rect.right - rect.left) << "sized to the screen";
    EXPECT_NE(0, GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) << "done button";

    ShowWindow(dialog, SW_SHOW);
    EXPECT_FALSE(AboutDlgProc(dialog, WM_COMMAND, IDCANCEL, 0));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "cancel does not end it";
    EXPECT_FALSE(AboutDlgProc(dialog, WM_PAINT, 0, 0));
    EXPECT_TRUE(AboutDlgProc(dialog, WM_COMMAND, IDOK, 0));
    EXPECT_FALSE(IsWindowVisible(dialog)) << "ended (a modeless dialog is hidden)";
    DestroyWindow(dialog);
}
