// A one-line prompt with its own message loop, for a number or a short text
// (the old security code, a key code, a window title).
#pragma once

#include <windows.h>

class CInputBox {
public:
    // Registers the window class "InputBox" once per process; a failure is
    // reported and the box cannot be shown.
    CInputBox(HWND owner, int extraEditStyle);
    CInputBox(const CInputBox&) = delete;
    CInputBox& operator=(const CInputBox&) = delete;
    virtual ~CInputBox();

    // TRUE with the text in m_pszText when the user confirms a text that is
    // not empty (Enter, OK); FALSE when the box is cancelled (Escape,
    // Cancel), closed, or cannot be created. The owner is disabled while the
    // box runs.
    BOOL Show(const char* caption, const char* prompt);

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The last confirmed text; null until one was confirmed.
    char* m_pszText = nullptr;

private:
    // Enter, Escape and Tab, whichever of the box's windows has the focus.
    // Sets *done and *result when the key ends the box.
    bool TakeKey(WPARAM key, bool* done, BOOL* result);
    static void CreateControls(HWND box);
};
