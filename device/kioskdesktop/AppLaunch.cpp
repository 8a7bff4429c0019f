#include "AppLaunch.h"

#include <ce/ce.h>

#include "Desktop.h"
#include "DesktopResources.h"
#include "DeviceSettings.h"
#include "Helper.h"
#include "IconPath.h"

void LaunchApplicationAt(int index)
{
    Sleep(100);
    const std::vector<AppEntry> &apps = g_DeviceSettings.Main.Applications;
    if (index < 0 || index >= static_cast<int>(apps.size()))
        return;
    AppEntry app = apps[index];
    LaunchApplication(app.Path, app.Parameters, app.BringToFrontOnTap);
}

static void ShowLaunchError()
{
    WCHAR text[256] = {};
    LoadStringW(g_hInst, IDS_LAUNCH_ERROR, text, 256);
    MessageBoxW(g_hMainWnd, text, L"Error", MB_OK);
}

void LaunchApplication(const WCHAR *path, const WCHAR *parameters, int bringToFront)
{
    // A folder exists but is no program: the shell would open a browser on it.
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ShowLaunchError();
        return;
    }
    DWORD pid = FindProcessIdByName(FileNamePart(path));
    if (pid != 0 && bringToFront) {
        // The device's "activate" form of the foreground call.
        HWND window = FindAppWindow(pid);
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(window) | 1));
        return;
    }
    StartProgram(path, parameters, SW_SHOWNORMAL);
}

struct AppWindowSearch {
    DWORD ProcessId;
    HWND Found;
};

static BOOL CALLBACK FindAppWindowEnumProc(HWND window, LPARAM param)
{
    AppWindowSearch *search = reinterpret_cast<AppWindowSearch *>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!IsWindowVisible(window) || pid != search->ProcessId)
        return TRUE;
    HWND owner = GetWindow(window, GW_OWNER);
    search->Found = owner ? owner : window;
    return FALSE;
}

HWND FindAppWindow(DWORD processId)
{
    AppWindowSearch search = {processId, nullptr};
    EnumWindows(FindAppWindowEnumProc, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}
