#include "IconList.h"

#include <ce/ce.h>

#include "AdminLogon.h"
#include "AppIcon.h"
#include "AppIndex.h"
#include "Desktop.h"
#include "DesktopLayout.h"
#include "DesktopMessages.h"
#include "DesktopResources.h"
#include "DeviceSettings.h"
#include "indicators/DesktopDialogs.h"
#include "indicators/IndicatorResources.h"

HIMAGELIST g_hIconImages;
int g_AppCount;
static WNDPROC g_OldIconListProc;

typedef void (*TapActionProc)(HWND mainWindow);

// One per list item, in the item's lParam; freed when the item is deleted.
struct IconItem {
    WCHAR *Name;
    TapActionProc TapAction;
};

static WCHAR *DupString(const WCHAR *text)
{
    size_t length = lstrlenW(text) + 1;
    WCHAR *copy = static_cast<WCHAR *>(LocalAlloc(LMEM_FIXED, length * sizeof(WCHAR)));
    if (copy)
        CopyMemory(copy, text, length * sizeof(WCHAR));
    return copy;
}

bool IsToolboxOnMainScreen()
{
    const ToolBoxSettings &toolbox = g_DeviceSettings.ToolBox;
    return (toolbox.AlignScreen || toolbox.VolumeControl) && toolbox.ShowIconOnMainScreen;
}

bool IsUnlockIconShown()
{
    return g_DeviceSettings.Admin.ShowUnlockIconOnMainScreen != 0;
}

static void InsertIconItem(HWND list, const WCHAR *name, TapActionProc action)
{
    IconItem *data = static_cast<IconItem *>(LocalAlloc(LPTR, sizeof(IconItem)));
    if (!data)
        return;
    data->Name = DupString(name);
    data->TapAction = action;
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    item.iItem = INT_MAX;
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = I_IMAGECALLBACK;
    item.lParam = reinterpret_cast<LPARAM>(data);
    if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) == -1) {
        LocalFree(data->Name);
        LocalFree(data);
    }
}

static void AddProgramIcon(int id)
{
    HICON icon = LoadIconW(g_hInst, MAKEINTRESOURCEW(id));
    if (icon)
        ImageList_ReplaceIcon(g_hIconImages, -1, icon);
}

// The list keeps the image list it is given and destroys it with itself;
// the one a refill replaces is ours to release.
static void SetIconImages(HWND list, HIMAGELIST images)
{
    HIMAGELIST old = reinterpret_cast<HIMAGELIST>(
        SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images)));
    if (old && old != images)
        ImageList_Destroy(old);
}

int FillIconList(HWND list)
{
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<AppEntry> &apps = g_DeviceSettings.Main.Applications;
    g_AppCount = static_cast<int>(apps.size());
    // ILC_COLOR32: the PC's default depth would be 16 colours, and only
    // this one keeps the icons' transparent edges that the device shows.
    g_hIconImages = ImageList_Create(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                     ILC_MASK | ILC_COLOR32, 1, 1);
    for (const AppEntry &app : apps) {
        if (app.HideIcon)
            continue;
        AddAppIcon(g_hIconImages, app);
        InsertIconItem(list, app.Name, nullptr);
    }
    if (IsToolboxOnMainScreen()) {
        AddProgramIcon(IDI_TOOLBOX);
        InsertIconItem(list, L"Toolbox", ToolboxTap);
    }
    if (IsUnlockIconShown()) {
        AddProgramIcon(IDI_UNLOCK);
        InsertIconItem(list, L"Unlock", UnlockItemTap);
    }
    SetIconImages(list, g_hIconImages);
    if (g_AppCount > 0)
        SetFocus(list);
    return 1;
}

static LRESULT CALLBACK IconListSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR && wParam == VK_RETURN) {
        int count = static_cast<int>(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            if (SendMessageW(hwnd, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED)
                OnIconTap(hwnd, i);
        }
    }
    return CallWindowProcW(g_OldIconListProc, hwnd, msg, wParam, lParam);
}

void SubclassIconList(HWND list, bool on)
{
    if (on && !g_OldIconListProc) {
        g_OldIconListProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(IconListSubclassProc)));
    } else if (!on && g_OldIconListProc) {
        SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_OldIconListProc));
        g_OldIconListProc = nullptr;
    }
}

HWND CreateIconList(HWND parent)
{
    const MainSettings &main = g_DeviceSettings.Main;
    IconListPlace place = PlaceIconList(g_ScreenHeight, g_BarHeight, g_BarOn,
                                        main.TitleText[0] != 0, g_ListTop);
    g_ListTop = place.Top;
    if (!g_hIconList) {
        g_hIconList = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                      WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SHOWSELALWAYS |
                                          LVS_NOCOLUMNHEADER,
                                      0, g_ListTop, g_ScreenWidth, place.Height, parent, nullptr,
                                      g_hInst, nullptr);
        if (!g_hIconList)
            return nullptr;
        SubclassIconList(g_hIconList, true);
    }
    SendMessageW(g_hIconList, LVM_SETBKCOLOR, 0, main.BgColor);
    FillIconList(g_hIconList);
    return g_hIconList;
}

// The list's destruction deletes its items (their data is released on
// LVN_DELETEITEM) and its image list, so neither is released twice here.
void DestroyIconList()
{
    if (!g_hIconList)
        return;
    SubclassIconList(g_hIconList, false);
    DestroyWindow(g_hIconList);
    g_hIconList = nullptr;
    g_hIconImages = nullptr;
}

void GetItemDispInfo(NMLVDISPINFOW *info)
{
    LVITEMW &item = info->item;
    const IconItem *data = reinterpret_cast<const IconItem *>(item.lParam);
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
        CopyText16(item.pszText, item.cchTextMax, data ? data->Name : nullptr);
    if (item.mask & LVIF_IMAGE)
        item.iImage = item.iItem;
}

void ReleaseIconItem(const NMLISTVIEW *deleted)
{
    IconItem *data = reinterpret_cast<IconItem *>(deleted->lParam);
    if (!data)
        return;
    LocalFree(data->Name);
    LocalFree(data);
}

LRESULT ColourIconList(NMLVCUSTOMDRAW *draw)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        draw->clrText = g_DeviceSettings.Main.LabelColor;
        draw->clrTextBk = g_DeviceSettings.Main.BgColor;
        return CDRF_DODEFAULT;
    default:
        return 0;
    }
}

void OnIconTap(HWND list, int item)
{
    const std::vector<AppEntry> &apps = g_DeviceSettings.Main.Applications;
    int app = VisibleIndexToApp(item, g_AppCount, [&](int i) {
        return i >= static_cast<int>(apps.size()) || apps[i].HideIcon != 0;
    });
    if (app >= 0) {
        PostMessageW(GetParent(list), WM_LAUNCHAPP, app, 0);
        return;
    }
    LVITEMW lvItem = {};
    lvItem.mask = LVIF_PARAM;
    lvItem.iItem = item;
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&lvItem)))
        return;
    const IconItem *data = reinterpret_cast<const IconItem *>(lvItem.lParam);
    if (data && data->TapAction)
        data->TapAction(g_hMainWnd);
}
