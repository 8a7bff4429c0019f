#include <ce/ce.h>

#include "DesktopDialogs.h"

#include "DialogFrame.h"
#include "IndicatorResources.h"
#include "SentMessageWait.h"
#include "core/TaskListFilter.h"

#include "../Desktop.h"

#include <DeviceSettings.h>

namespace {

const DWORD EndTaskPollMs = 500;

// Polls every 500 ms, with the wait cursor, until the window is gone or
// EndTaskWaitMs have passed: a program that ignores WM_CLOSE must not
// freeze the desktop.
void WaitWhileWindowExists(HWND window)
{
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    for (DWORD waited = 0; IsWindow(window) && waited < EndTaskWaitMs; waited += EndTaskPollMs)
        WaitServingSentMessages(nullptr, EndTaskPollMs);
    SetCursor(old);
}

HWND SelectedTask(HWND dlg)
{
    LRESULT sel = SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_GETCURSEL, 0, 0);
    if (sel == LB_ERR)
        return nullptr;
    return reinterpret_cast<HWND>(SendDlgItemMessageW(dlg, IDC_TASKLIST, LB_GETITEMDATA, sel, 0));
}

void FillTaskList(HWND dlg);

// The window that "Switch To" chose. It is brought forward once the dialog
// is gone: the desktop's window manager gives the front back to the owner
// of a dialog that ends while it is still the active window.
HWND s_SwitchTarget;

void SwitchToTask(HWND dlg)
{
    HWND task = SelectedTask(dlg);
    if (!task)
        return;
    s_SwitchTarget = task;
    EndDialog(dlg, IDC_SWITCHTO);
}

void EndTask(HWND dlg)
{
    HWND task = SelectedTask(dlg);
    if (!task)
        return;
    PostMessageW(task, WM_CLOSE, 0, 0);
    WaitWhileWindowExists(task);
    FillTaskList(dlg);
}

bool IsConfiguredApplication(const WCHAR* path)
{
    for (const AppEntry& app : g_DeviceSettings.Main.Applications)
        if (lstrcmpiW(app.Path, path) == 0)
            return true;
    return false;
}

BOOL CALLBACK TaskListEnumProc(HWND window, LPARAM listBox)
{
    WCHAR title[256] = {}, className[256] = {}, path[MAX_PATH] = {};
    GetWindowTextW(window, title, ARRAYSIZE(title));
    GetClassName(window, className, ARRAYSIZE(className));
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(processId)), path,
                      ARRAYSIZE(path));
    const TopWindowFacts facts = {IsWindowVisible(window) != FALSE,
                                  GetWindow(window, GW_OWNER) != nullptr,
                                  title,
                                  className,
                                  path,
                                  IsConfiguredApplication(path)};
    if (IsListedTask(facts)) {
        HWND list = reinterpret_cast<HWND>(listBox);
        LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
        if (index >= 0)
            SendMessageW(list, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(window));
    }
    return TRUE;
}

void FillTaskList(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_TASKLIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    EnumWindows(TaskListEnumProc, reinterpret_cast<LPARAM>(list));
}

}

void TaskManagerTap(HWND window)
{
    s_SwitchTarget = nullptr;
    if (DialogBoxParamW(g_hInst, MAKEINTRESOURCEW(IDD_TASKMANAGER), window, TaskManagerDlgProc, 0)
            == IDC_SWITCHTO && s_SwitchTarget)
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(s_SwitchTarget) | 1));
}

INT_PTR CALLBACK TaskManagerDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        OpenFullScreenDialog(dlg, SHIDIF_FULLSCREENNOMENUBAR);
        FillTaskList(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SWITCHTO:
            SwitchToTask(dlg);
            return TRUE;
        case IDC_ENDTASK:
            EndTask(dlg);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
