// The studio's private window messages.
#pragma once

#include <windows.h>

// Sent to every settings page: wParam non-zero stores the page into
// g_Project, 0 loads it from there. The answer kPageRefuses stops the sender.
#define WM_PAGEDATA (WM_USER + 100)
const LRESULT kPageRefuses = -1;

// Posted by the main window to itself on activation: the Quick Help at start-up.
#define WM_SHOWQUICKHELP (WM_USER + 101)

// Posted by the Remote Manager's connection worker to its dialog, which
// alone touches its window: the connection is made and the remote library
// is being copied; then the attempt has ended, wParam its HRESULT and
// lParam the copy's CopyOutcome.
#define WM_CONNECTSETUP (WM_USER + 110)
#define WM_CONNECTDONE (WM_USER + 111)
