// The ways in which a user ends the studio, as messages posted to its main
// window: the File menu's Exit, the title bar's close, and Escape on one of
// the window's controls (the tab control).
#pragma once

#include <windows.h>

struct EndingWay {
    const char* what;
    void (*end)(HWND main);
};

inline const EndingWay kEndingWays[] = {
    {"Exit", [](HWND main) { PostMessageA(main, WM_COMMAND, IDCANCEL, 0); }},
    {"close", [](HWND main) { PostMessageA(main, WM_CLOSE, 0, 0); }},
    {"Escape", [](HWND main) { PostMessageA(GetDlgItem(main, 1111), WM_KEYDOWN, VK_ESCAPE, 0); }},
};
