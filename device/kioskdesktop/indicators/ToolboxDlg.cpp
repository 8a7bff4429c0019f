#include <ce/ce.h>

#include "DesktopDialogs.h"

#include "DialogFrame.h"
#include "IndicatorResources.h"

#include <DeviceSettings.h>

namespace {

typedef void (*ToolboxAction)(HWND toolbox);

void TakeNextButton(HWND dlg, int* nextId, const WCHAR* text, ToolboxAction action)
{
    HWND button = GetDlgItem(dlg, (*nextId)++);
    SetWindowTextW(button, text);
    SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(action));
    ShowWindow(button, SW_SHOW);
}

// The enabled functions take the first buttons in a fixed order; the other
// buttons stay hidden.
void FillToolboxButtons(HWND dlg)
{
    for (int id = IDC_TOOLBOX_FIRST; id <= IDC_TOOLBOX_LAST; ++id)
        if (HWND button = GetDlgItem(dlg, id))
            ShowWindow(button, SW_HIDE);
    const ToolBoxSettings& tools = g_DeviceSettings.ToolBox;
    int nextId = IDC_TOOLBOX_FIRST;
    if (tools.VolumeControl)
        TakeNextButton(dlg, &nextId, L"Volume", VolumeCommand);
    if (tools.AlignScreen)
        TakeNextButton(dlg, &nextId, L"Align Screen", AlignScreenCommand);
    if (tools.NetworkInformation)
        TakeNextButton(dlg, &nextId, L"Network Info", NetworkInfoCommand);
}

void RunButtonAction(HWND dlg, int id)
{
    HWND button = GetDlgItem(dlg, id);
    if (!button)
        return;
    ToolboxAction action = reinterpret_cast<ToolboxAction>(GetWindowLongPtrW(button, GWLP_USERDATA));
    if (action)
        action(dlg);
}

}

void ToolboxTap(HWND window)
{
    RunOwnedDialog(window, IDD_TOOLBOX_PORTRAIT, IDD_TOOLBOX_LANDSCAPE, ToolboxDlgProc);
}

INT_PTR CALLBACK ToolboxDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        PrepareFullScreenDialog(dlg, SHIDIF_SIZEDLGFULLSCREEN);
        FillToolboxButtons(dlg);
        ShowDialogFullScreen(dlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK) {
            RunButtonAction(dlg, LOWORD(wParam));
            return TRUE;
        }
        return EndOnExitOrClose(dlg, msg, wParam);
    case WM_CLOSE:
        return EndOnExitOrClose(dlg, msg, wParam);
    }
    return FALSE;
}
