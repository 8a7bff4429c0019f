// Window calls whose device meaning differs (see <ce/mapped.h>).
#define CE_LAYER_IMPLEMENTATION
#include <ce/mapped.h>

#include <wchar.h>

namespace {

const wchar_t kDeviceDialogClass[] = L"Dialog";
const wchar_t kDesktopDialogClass[] = L"#32770";

bool IsDeviceDialogClass(LPCWSTR className)
{
    return !IS_INTRESOURCE(className) && _wcsicmp(className, kDeviceDialogClass) == 0;
}

}  // namespace

// The handle with its lowest bit set asks for activation as well; desktop
// foreground windows are always activated.
extern "C" BOOL WINAPI CeSetForegroundWindow(HWND hwnd)
{
    HWND window = reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(hwnd) & ~ULONG_PTR(1));
    return SetForegroundWindow(window);
}

extern "C" BOOL WINAPI CeSetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                                      UINT flags)
{
    if (insertAfter == HWND_BOTTOM)
        flags |= SWP_NOACTIVATE;
    return SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
}

// A window registered under "Dialog" itself (the simulated shell's) is found first.
extern "C" HWND WINAPI CeFindWindow(LPCWSTR className, LPCWSTR title)
{
    HWND found = FindWindowW(className, title);
    if (!found && IsDeviceDialogClass(className))
        found = FindWindowW(kDesktopDialogClass, title);
    return found;
}

extern "C" int WINAPI CeGetClassName(HWND hwnd, LPWSTR name, int capacity)
{
    // Class names are at most 256 characters.
    wchar_t full[257];
    if (!name || capacity <= 0 || GetClassNameW(hwnd, full, 257) == 0)
        return 0;
    const wchar_t *reported = wcscmp(full, kDesktopDialogClass) == 0 ? kDeviceDialogClass : full;
    lstrcpynW(name, reported, capacity);
    return lstrlenW(name);
}
