// An ordinary application for the desktop's launch tests: one visible
// window of class "VistrelTestApp" that lives until it is closed.
#include <windows.h>

static LRESULT CALLBACK TestAppProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TestAppProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"VistrelTestApp";
    RegisterClassW(&wc);
    // In the lower right quarter, clear of the desktop's first icons and
    // of its top right corner, on either screen size.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    CreateWindowExW(0, L"VistrelTestApp", L"Test App", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                    width / 2, height * 2 / 3, width / 2 - 4, height / 4, nullptr, nullptr,
                    instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
