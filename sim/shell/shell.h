// The device's shell stand-in: the windows that the device programs look up,
// hide, subclass or close, with the classes and titles a device gives them,
// all made on one thread of the process "shell32.exe".
#pragma once
#include <windows.h>

// Set by the shell once all its windows exist; the /start launcher waits on it.
#define SHELL_READY_EVENT L"MvSimShellReady"

// Asks the Start menu to open; a locked Start menu swallows it like any message.
#define WM_SHELL_OPENSTARTMENU (WM_USER + 1)
// The taskbar's answer to the registered message "MvTaskbarPing".
#define TASKBAR_PING_ANSWER 0x7A5B

// Colours of the bars, chosen exact or close in the device's 16-bit colours.
#define TASKBAR_COLOR RGB(0x00, 0x30, 0x90)
#define SOFTKEY_COLOR RGB(0x30, 0x30, 0x30)
#define TODAY_COLOR RGB(0xFF, 0xFF, 0xFF)

int ShellDpi();
// A Pocket PC bar is 26 pixels high at 96 DPI and grows with the DPI.
int ShellBarHeight();
HFONT ShellFont();
void FreeShellFont();

// Draws a shell window's client rectangle on the DC.
typedef void (*DrawFunction)(HWND hwnd, HDC dc, RECT client);

// Registers the class (once) and makes a top-level popup of it that the
// function draws.
HWND CreateShellWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                       WNDPROC proc, DrawFunction draw, DWORD exStyle, DWORD style, RECT rect,
                       HWND owner);
// Answers WM_PAINT with the window's drawing function.
void PaintWindow(HWND hwnd);
// The procedure of a shell window that only paints.
LRESULT CALLBACK PaintOnlyWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Fills the rectangle and writes the text in the shell's font.
void PaintTextBox(HDC dc, RECT rect, COLORREF fill, COLORREF ink, const wchar_t* text, UINT format);

HWND CreateTaskbar(HINSTANCE instance);
HWND CreateStartMenu(HINSTANCE instance);
HWND CreateToday(HINSTANCE instance);
HWND CreateSoftKeyBar(HINSTANCE instance, HWND today);
HWND CreateSipButton(HINSTANCE instance);

// Starts the shell as a process of its own and waits for its windows.
int StartShellAndWait();
