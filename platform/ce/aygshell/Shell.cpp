// The Pocket PC shell's calls over the simulated shell's windows: the
// taskbar "HHTaskBar" and the input-panel button "MS_SIPBUTTON" are shown or
// hidden; the Start icon's state is the taskbar's window property
// "StartIconHidden" (1 hidden), which the simulated taskbar paints by.
// Dialogs are sized to the screen below the taskbar. The simulated device
// has no input panel, so the input-panel parts do nothing.
#include <ce/kernel.h>
#include <ce/shell.h>

namespace {

const wchar_t kTaskBarClass[] = L"HHTaskBar";
const wchar_t kSipButtonClass[] = L"MS_SIPBUTTON";
const wchar_t kStartIconProperty[] = L"StartIconHidden";

void ShowShellWindow(const wchar_t *className, DWORD state, DWORD showFlag, DWORD hideFlag)
{
    HWND window = FindWindowW(className, nullptr);
    if (!window)
        return;
    if (state & hideFlag)
        ShowWindow(window, SW_HIDE);
    else if (state & showFlag)
        ShowWindow(window, SW_SHOWNA);
}

void SetStartIcon(DWORD state)
{
    HWND taskbar = FindWindowW(kTaskBarClass, nullptr);
    if (!taskbar || !(state & (SHFS_HIDESTARTICON | SHFS_SHOWSTARTICON)))
        return;
    if (state & SHFS_HIDESTARTICON)
        SetPropW(taskbar, kStartIconProperty, reinterpret_cast<HANDLE>(1));
    else
        RemovePropW(taskbar, kStartIconProperty);
    InvalidateRect(taskbar, nullptr, TRUE);
}

// The top of the area a full-screen dialog gets: below a visible taskbar.
int TopBelowTaskBar()
{
    HWND taskbar = FindWindowW(kTaskBarClass, nullptr);
    RECT rect;
    if (!taskbar || !IsWindowVisible(taskbar) || !GetWindowRect(taskbar, &rect))
        return 0;
    return rect.bottom > 0 ? rect.bottom : 0;
}

}  // namespace

extern "C" BOOL WINAPI SHFullScreen(HWND hwnd, DWORD state)
{
    if (!IsWindow(hwnd))
        return FALSE;
    ShowShellWindow(kTaskBarClass, state, SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR);
    ShowShellWindow(kSipButtonClass, state, SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON);
    SetStartIcon(state);
    return TRUE;
}

// A done button marks the dialog with WS_EX_CAPTIONOKBTN, as the device's
// shell does; the dialog's own IDOK ends it.
extern "C" BOOL WINAPI SHInitDialog(PSHINITDLGINFO info)
{
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg))
        return FALSE;
    HWND dialog = info->hDlg;
    if (info->dwFlags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
        int top = TopBelowTaskBar();
        MoveWindow(dialog, 0, top, GetSystemMetrics(SM_CXSCREEN),
                   GetSystemMetrics(SM_CYSCREEN) - top, TRUE);
    }
    if (info->dwFlags & SHIDIF_DONEBUTTON) {
        LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
        SetWindowLongPtrW(dialog, GWL_EXSTYLE, exStyle | WS_EX_CAPTIONOKBTN);
    }
    return TRUE;
}

extern "C" BOOL WINAPI SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                          PSHACTIVATEINFO info, DWORD flags)
{
    return info != nullptr;
}

extern "C" BOOL WINAPI SHHandleWMSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                               PSHACTIVATEINFO info)
{
    return info != nullptr;
}
