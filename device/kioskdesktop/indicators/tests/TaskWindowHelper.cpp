// A program for the task manager tests: shows a titled top-level window, an
// owned tool window and a window titled "@", then signals the event named
// on its command line. With "ignore-close" its main window ignores WM_CLOSE.
#include <windows.h>

#include <string.h>

namespace {

bool s_IgnoreClose;

LRESULT CALLBACK HelperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE:
        if (s_IgnoreClose)
            return 0;
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND Show(const wchar_t* title, HWND owner, int y)
{
    return CreateWindowExW(0, L"TaskHelper", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, y, 200,
                           100, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}

int main()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2)
        return 2;
    s_IgnoreClose = argc > 2 && wcscmp(argv[2], L"ignore-close") == 0;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = HelperProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"TaskHelper";
    RegisterClassW(&wc);
    HWND main = Show(L"Helper Task", nullptr, 0);
    Show(L"Owned Tool", main, 100);
    Show(L"@", nullptr, 200);

    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (ready)
        SetEvent(ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
