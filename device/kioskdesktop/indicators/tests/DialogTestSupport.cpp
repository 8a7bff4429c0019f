#include <ce/ce.h>

#include "DialogTestSupport.h"

#include "../../Desktop.h"

namespace {

struct ModalInspection {
    std::function<void(HWND)> inspect;
    DWORD deadline;
    bool seen;
    HWND before;    // the dialog that was up already (a nested opening)
};
ModalInspection* s_Inspection;

BOOL CALLBACK FindNewDialog(HWND hwnd, LPARAM found)
{
    WCHAR cls[16] = {};
    GetClassNameW(hwnd, cls, ARRAYSIZE(cls));
    if (hwnd != s_Inspection->before && IsWindowVisible(hwnd)
        && (lstrcmpW(cls, L"#32770") == 0 || lstrcmpW(cls, L"Dialog") == 0)) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND NewestDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindNewDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK InspectOnTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dlg = NewestDialog();
    if (!dlg && GetTickCount() < s_Inspection->deadline)
        return;
    KillTimer(nullptr, timer);
    if (dlg) {
        s_Inspection->seen = true;
        s_Inspection->inspect(dlg);
        // A dialog that the inspection ended is hidden already and keeps its result.
        if (IsWindowVisible(dlg))
            EndDialog(dlg, IDCANCEL);
    }
}

}

std::wstring ControlText(HWND dlg, int id)
{
    WCHAR text[256] = {};
    GetDlgItemTextW(dlg, id, text, ARRAYSIZE(text));
    return text;
}

bool InspectModalDialog(const std::function<void()>& open,
                        const std::function<void(HWND)>& inspect, DWORD timeoutMs)
{
    ModalInspection* outer = s_Inspection;
    ModalInspection inspection = {inspect, GetTickCount() + timeoutMs, false, GetActiveWindow()};
    s_Inspection = &inspection;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, InspectOnTimer);
    open();
    KillTimer(nullptr, timer);
    s_Inspection = outer;
    return inspection.seen;
}

HWND CreateOwner(int width, int height)
{
    return CreateWindowExW(0, L"STATIC", L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, g_hInst, nullptr);
}
