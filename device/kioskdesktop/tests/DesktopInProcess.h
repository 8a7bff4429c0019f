// The kiosk desktop's window made in the test's own process, as the program
// makes it, so that a test can reach its globals; and the objects that the
// process holds, counted. Wine answers GetGuiResources and a process's
// handle count with 0, so the objects are counted by where the next new
// object of each kind lands: Wine hands out freed slots first, so a steady
// process gets the same slots back and a leaking one moves on by the number
// of objects it keeps. Memory is counted on the process heap.
#ifndef DESKTOP_IN_PROCESS_H
#define DESKTOP_IN_PROCESS_H

#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Loads the device's settings file and creates the window, under a class
// name of the test's own so that no other test's lookup finds it.
HWND CreateDesktopWindow();

struct ObjectMarks {
    unsigned Gdi;       // slot of a new GDI object
    unsigned User;      // slot of a new USER object
    uintptr_t Kernel;   // value of a new kernel handle
    size_t HeapBytes;   // bytes in use on the process heap
};

ObjectMarks Mark();

// The pixels of an image list's image, drawn on white (0x00RRGGBB each),
// and how many of them are near a colour.
std::vector<DWORD> ImageListPixels(HIMAGELIST images, int index);
int CountNear(const std::vector<DWORD> &pixels, COLORREF colour);

#endif
