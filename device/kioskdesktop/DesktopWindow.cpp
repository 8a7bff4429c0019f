#include "DesktopWindow.h"

#include <ce/ce.h>

#include "AdminLogon.h"
#include "AppLaunch.h"
#include "Background.h"
#include "Desktop.h"
#include "DesktopLayout.h"
#include "DesktopMessages.h"
#include "DesktopResources.h"
#include "DeviceSettings.h"
#include "Helper.h"
#include "IconList.h"
#include "TitleStrip.h"
#include "indicators/IndicatorBar.h"

UINT g_StartedMsg;
static HFONT g_hTitleFont;
static SHACTIVATEINFO g_ActivateInfo;
// The indicators' threads run from WM_CREATE on whatever a later reload
// says about the bar; they are ended before the program's globals go.
static bool g_IndicatorsStarted;

void RefreshDesktop()
{
    CreateIconList(g_hMainWnd);
    if (g_BackgroundOn)
        LoadBackground();
}

static void OnCreate(HWND hwnd)
{
    g_hTitleFont = CreateTitleFont(hwnd);
    g_hMainWnd = hwnd;
    ZeroMemory(&g_ActivateInfo, sizeof g_ActivateInfo);
    g_ActivateInfo.cbSize = 12;
    if (g_BarOn) {
        StartIndicators();
        g_IndicatorsStarted = true;
    }
    RefreshDesktop();
    PostMessageW(hwnd, WM_RELOADSETTINGS, 0, 0);
    // Nothing retries when the client is not there.
    HWND client = FindWindow(CLIENT_WINDOW_NAME, CLIENT_WINDOW_NAME);
    if (client)
        PostMessageW(client, g_StartedMsg, 0, 0);
}

static void OnDestroy()
{
    if (g_IndicatorsStarted) {
        StopIndicators();
        g_IndicatorsStarted = false;
    }
    DeleteObject(g_hTitleFont);
    g_hTitleFont = nullptr;
    DestroyIconList();
    PostQuitMessage(0);
}

static void OnActivate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ResetAdminTaps();
    if (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) {
        SHFullScreen(hwnd, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
        MoveWindow(hwnd, 0, 0, g_ScreenWidth, g_ScreenHeight, TRUE);
        UpdateWindow(hwnd);
        SetFocus(g_hIconList);
    } else {
        SHFullScreen(hwnd, SHFS_SHOWTASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    }
    SHHandleWMActivate(hwnd, wParam, lParam, &g_ActivateInfo, 0);
}

// Only a change of width lays the list out again (the screen turned).
static void OnSize()
{
    g_ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT list;
    if (!g_hIconList || !GetWindowRect(g_hIconList, &list) || list.right == g_ScreenWidth)
        return;
    IconListPlace place = PlaceIconList(g_ScreenHeight, g_BarHeight, g_BarOn,
                                        g_DeviceSettings.Main.TitleText[0] != 0, g_ListTop);
    g_ListTop = place.Top;
    MoveWindow(g_hIconList, 0, g_ListTop, g_ScreenWidth, place.Height, FALSE);
}

// The bar spans the client width directly below the icon list; without a
// list (its creation failed), where the list would end.
static RECT IndicatorBarRect(HWND hwnd)
{
    RECT client, list;
    GetClientRect(hwnd, &client);
    int top;
    if (g_hIconList && GetWindowRect(g_hIconList, &list)) {
        top = list.bottom;
    } else {
        IconListPlace place = PlaceIconList(g_ScreenHeight, g_BarHeight, g_BarOn,
                                            g_DeviceSettings.Main.TitleText[0] != 0, g_ListTop);
        top = place.Top + place.Height;
    }
    return RECT{client.left, top, client.right, top + g_BarHeight};
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (g_DeviceSettings.Main.TitleText[0])
        PaintTitleStrip(hwnd, dc, g_hTitleFont);
    if (g_BarOn) {
        RECT bar = IndicatorBarRect(hwnd);
        PaintIndicatorBar(dc, &bar);
    }
    EndPaint(hwnd, &ps);
}

static void OnSettingChange(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam == SETTINGCHANGE_RESET && g_BackgroundOn)
        LoadBackground();
    SHHandleWMSettingChange(hwnd, wParam, lParam, &g_ActivateInfo);
}

static LRESULT OnNotify(NMHDR *header)
{
    switch (header->code) {
    case LVN_GETDISPINFOW:
        GetItemDispInfo(reinterpret_cast<NMLVDISPINFOW *>(header));
        return 0;
    case LVN_DELETEITEM:
        ReleaseIconItem(reinterpret_cast<const NMLISTVIEW *>(header));
        return 0;
    case NM_CUSTOMDRAW:
        return ColourIconList(reinterpret_cast<NMLVCUSTOMDRAW *>(header));
    case NM_CLICK: {
        int item = reinterpret_cast<const NMITEMACTIVATE *>(header)->iItem;
        if (item == -1)
            CountAdminTap();
        else
            OnIconTap(header->hwndFrom, item);
        return 0;
    }
    default:
        return 0;
    }
}

static LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case IDM_ABOUT:
        DialogBoxW(g_hInst, MAKEINTRESOURCEW(IDD_ABOUT), hwnd, AboutDlgProc);
        return 0;
    case IDM_EXITKIOSK:
        CountAdminTap();
        return 0;
    default:
        return DefWindowProcW(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// A tap that no indicator takes, on the strip included, is an empty-place tap.
static void OnTap(HWND hwnd, LPARAM lParam)
{
    POINT point = {LOWORD(lParam), HIWORD(lParam)};
    if (g_BarOn && TapIndicator(hwnd, point) != -1)
        return;
    CountAdminTap();
}

static void OnReloadSettings()
{
    LoadDesktopSettings();
    RefreshDesktop();
}

WNDPROC MainWindowProcedure()
{
    return DesktopWndProc;
}

LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_ACTIVATE:
        OnActivate(hwnd, wParam, lParam);
        return 0;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange(hwnd, wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR *>(lParam));
    case WM_COMMAND:
        return OnCommand(hwnd, wParam, lParam);
    case WM_LBUTTONDOWN:
        OnTap(hwnd, lParam);
        return 0;
    case WM_LAUNCHAPP:
        LaunchApplicationAt(static_cast<int>(wParam));
        return 0;
    case WM_RELOADSETTINGS:
        OnReloadSettings();
        return 0;
    case WM_SYSCOMMAND:
        // The system's close (Alt+F4, from any window of the desktop) would
        // end the kiosk's desktop; only WM_CLOSE, the client's, ends it.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            return 0;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}
