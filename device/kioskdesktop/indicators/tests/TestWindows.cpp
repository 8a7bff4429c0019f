#include <ce/ce.h>

#include "TestWindows.h"

#include "../IndicatorBar.h"
#include "../../Desktop.h"

#include <DeviceSettings.h>

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            return done();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

RECT BarRectOf(HWND host)
{
    RECT client;
    GetClientRect(host, &client);
    return RECT{0, client.bottom - g_BarHeight, client.right, client.bottom};
}

namespace {

LRESULT CALLBACK BarHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT bar = BarRectOf(hwnd);
        PaintIndicatorBar(dc, &bar);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}

HWND CreateBarHost(int width, int height)
{
    static ATOM atom;
    if (!atom) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = BarHostProc;
        wc.hInstance = g_hInst;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"BarTestHost";
        atom = RegisterClassW(&wc);
    }
    HWND host = CreateWindowExW(0, L"BarTestHost", L"Bar", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                height, nullptr, nullptr, g_hInst, nullptr);
    g_hMainWnd = host;
    UpdateWindow(host);
    return host;
}

void DestroyBarHost(HWND host)
{
    DestroyWindow(host);
    g_hMainWnd = nullptr;
}

Pixels Render(int width, int height, const std::function<void(HDC)>& paint)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    paint(dc);
    GdiFlush();
    Pixels pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

namespace {

Pixels RenderIcon(int iconId)
{
    int h = g_BarHeight;
    return Render(h, h, [&](HDC dc) {
        HBRUSH brush = CreateSolidBrush(g_DeviceSettings.Main.BarColor);
        RECT all = {0, 0, h, h};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        HICON icon = static_cast<HICON>(LoadImageW(g_hInst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, h, h, 0));
        DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
    });
}

}

bool SlotShowsIcon(int slotLeft, int iconId)
{
    const int width = 300, h = g_BarHeight;
    // The bar paints into a rectangle that g_BarRect then remembers: paint
    // it where the host has it, so that redraws keep going to the host.
    RECT host = BarRectOf(g_hMainWnd);
    Pixels bar = Render(width, host.bottom, [&](HDC dc) {
        RECT r = host;
        r.right = width;
        PaintIndicatorBar(dc, &r);
    });
    Pixels icon = RenderIcon(iconId);
    for (int y = 2; y < h - 2; ++y)
        for (int x = 0; x < h; ++x)
            if (bar[(host.top + y) * width + slotLeft + x] != icon[y * h + x])
                return false;
    return true;
}

int ThreadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    CloseHandle(snapshot);
    return count;
}
