#include "ListFromOutside.h"

#include <commctrl.h>

RemoteBlock::RemoteBlock(HANDLE process, size_t size) : Process(process)
{
    Address = static_cast<char *>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
}

RemoteBlock::~RemoteBlock()
{
    VirtualFreeEx(Process, Address, 0, MEM_RELEASE);
}

void RemoteBlock::Write(size_t offset, const void *data, size_t size)
{
    WriteProcessMemory(Process, Address + offset, data, size, nullptr);
}

void RemoteBlock::Read(size_t offset, void *data, size_t size)
{
    ReadProcessMemory(Process, Address + offset, data, size, nullptr);
}

std::wstring ListItemText(HANDLE process, HWND list, int item)
{
    RemoteBlock block(process, sizeof(LVITEMW) + 512);
    LVITEMW lv = {};
    lv.iSubItem = 0;
    lv.cchTextMax = 256;
    lv.pszText = reinterpret_cast<LPWSTR>(block.Address + sizeof(LVITEMW));
    block.Write(0, &lv, sizeof lv);
    SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(block.Address));
    wchar_t text[256] = {};
    block.Read(sizeof(LVITEMW), text, sizeof text - sizeof(wchar_t));
    return text;
}

RECT ListItemRect(HANDLE process, HWND list, int item, int part)
{
    RemoteBlock block(process, sizeof(RECT));
    RECT rect = {part, 0, 0, 0};
    block.Write(0, &rect, sizeof rect);
    SendMessageW(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(block.Address));
    block.Read(0, &rect, sizeof rect);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

void ListSelectOnly(HANDLE process, HWND list, int item)
{
    RemoteBlock block(process, sizeof(LVITEMW));
    LVITEMW lv = {};
    lv.stateMask = LVIS_SELECTED;
    block.Write(0, &lv, sizeof lv);
    SendMessageW(list, LVM_SETITEMSTATE, -1, reinterpret_cast<LPARAM>(block.Address));
    if (item < 0)
        return;
    lv.state = LVIS_SELECTED;
    block.Write(0, &lv, sizeof lv);
    SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(block.Address));
}

// The point travels with the input itself: the display's own pointer may
// move Wine's cursor in between.
void ClickAt(POINT point)
{
    INPUT input[2] = {};
    for (INPUT &i : input) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN));
        i.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}
