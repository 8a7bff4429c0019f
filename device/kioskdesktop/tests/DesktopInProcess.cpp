#include "DesktopInProcess.h"

#include "Desktop.h"
#include "DesktopLayout.h"
#include "DesktopSession.h"
#include "DesktopWindow.h"
#include "Helper.h"
#include "indicators/tests/TestWindows.h"
#include "text16.h"

#include <algorithm>
#include <cstdlib>

ObjectMarks Mark()
{
    ObjectMarks marks = {};
    // Objects freed on the way leave free slots that new ones fill first:
    // past as many as a few operations free, the next slots are new ones.
    HBRUSH brushes[64];
    for (HBRUSH &brush : brushes) {
        brush = CreateSolidBrush(0);
        marks.Gdi = std::max<unsigned>(marks.Gdi, LOWORD(reinterpret_cast<uintptr_t>(brush)));
    }
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    ACCEL key = {FVIRTKEY, 'X', 1};
    HACCEL table = CreateAcceleratorTableW(&key, 1);
    marks.User = LOWORD(reinterpret_cast<uintptr_t>(table));
    DestroyAcceleratorTable(table);
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    marks.Kernel = reinterpret_cast<uintptr_t>(event);
    CloseHandle(event);
    HANDLE heap = GetProcessHeap();
    HeapLock(heap);
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            marks.HeapBytes += entry.cbData;
    }
    HeapUnlock(heap);
    return marks;
}

HWND CreateDesktopWindow()
{
    static bool registered = false;
    g_hInst = GetModuleHandleW(nullptr);
    CopyText16(g_ModulePath, MAX_PATH, DesktopProgram);
    g_ScreenDpi = ScreenDpi();
    g_IconSize = IconSizeForDpi(g_ScreenDpi);
    g_BarHeight = BarHeightForDpi(g_ScreenDpi);
    g_StartedMsg = RegisterWindowMessageW(L"KIOSKDESKTOP_STARTED");
    if (!registered)
        registered = RegisterMainWindowClass(g_hInst, L"VISTRELRELOADTEST") != 0;
    LoadDesktopSettings();
    g_ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    return CreateWindowExW(0, L"VISTRELRELOADTEST", L"Vistrel", WS_POPUP | WS_VISIBLE, 0, 0,
                           g_ScreenWidth, g_ScreenHeight, nullptr, nullptr, g_hInst, nullptr);
}

std::vector<DWORD> ImageListPixels(HIMAGELIST images, int index)
{
    int width = 0, height = 0;
    ImageList_GetIconSize(images, &width, &height);
    return Render(width, height, [&](HDC dc) {
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
    });
}

int CountNear(const std::vector<DWORD> &pixels, COLORREF colour)
{
    int count = 0;
    for (DWORD pixel : pixels) {
        int d[3] = {int(pixel >> 16 & 0xFF) - GetRValue(colour),
                    int(pixel >> 8 & 0xFF) - GetGValue(colour), int(pixel & 0xFF) - GetBValue(colour)};
        count += std::abs(d[0]) <= 12 && std::abs(d[1]) <= 12 && std::abs(d[2]) <= 12;
    }
    return count;
}
