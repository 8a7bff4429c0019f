// The kiosk desktop's icon list seen and tapped from another program, as
// the tests on the device and the PC's probe drive it: list-view messages
// that carry pointers need memory in the list's own process.
#ifndef LIST_FROM_OUTSIDE_H
#define LIST_FROM_OUTSIDE_H

#include <windows.h>

#include <string>

struct RemoteBlock {
    HANDLE Process;
    char *Address;
    RemoteBlock(HANDLE process, size_t size);
    ~RemoteBlock();
    RemoteBlock(const RemoteBlock &) = delete;
    RemoteBlock &operator=(const RemoteBlock &) = delete;
    void Write(size_t offset, const void *data, size_t size);
    void Read(size_t offset, void *data, size_t size);
};

// The item's text, and its LVIR_ICON or LVIR_LABEL rectangle in screen
// coordinates; process is the list's, opened for its memory.
std::wstring ListItemText(HANDLE process, HWND list, int item);
RECT ListItemRect(HANDLE process, HWND list, int item, int part);
// Selects the item alone; none with a negative item.
void ListSelectOnly(HANDLE process, HWND list, int item);

// A left click at a screen point, through the input queue.
void ClickAt(POINT point);

#endif
