// Helpers of the Wine tests: message pumping with a time-out, a host window
// for the bar, and reading pixels of what the bar paints.
#ifndef TEST_WINDOWS_H
#define TEST_WINDOWS_H

#include <windows.h>

#include <functional>
#include <vector>

// Serves this thread's messages until done() holds or timeoutMs pass;
// returns done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// A visible top-level window of width x height that paints the indicator
// bar along its bottom, g_BarHeight high; it becomes g_hMainWnd.
HWND CreateBarHost(int width, int height);
void DestroyBarHost(HWND host);

// The bar's rectangle in the host.
RECT BarRectOf(HWND host);

// 32-bit pixels of a width x height picture, painted by paint into a
// memory DC.
typedef std::vector<DWORD> Pixels;
Pixels Render(int width, int height, const std::function<void(HDC)>& paint);

// Whether the bar's square at slotLeft shows icon id (rows clear of the
// border lines compared).
bool SlotShowsIcon(int slotLeft, int iconId);

// The number of threads of this process.
int ThreadCount();

#endif
