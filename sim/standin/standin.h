// A stand-in for a program of the device that the system starts, looks for
// or closes: one program, installed under each device name, that takes the
// role of the name it was started as. It opens the window that program shows
// on a device and, on request, the windows a test wants beside it.
#pragma once
#include <windows.h>

struct Role {
    const wchar_t* program;  // executable file name on the device
    const wchar_t* className;
    const wchar_t* title;
    bool visible;
};

// The role of an executable file name (case ignored); the test application's
// role for any name the device does not know.
const Role& RoleOf(const wchar_t* programName);

#define STANDIN_MAX_EXTRA 8
#define STANDIN_TEXT 64

// What the command line asks for (see ParseStandInOptions).
struct StandInOptions {
    wchar_t className[STANDIN_TEXT];
    wchar_t title[STANDIN_TEXT];
    int ownedCount;
    wchar_t owned[STANDIN_MAX_EXTRA][STANDIN_TEXT];
    int dialogCount;
    wchar_t dialogs[STANDIN_MAX_EXTRA][STANDIN_TEXT];
    wchar_t start[STANDIN_TEXT];  // a program it starts once its windows exist
    bool hang;  // never serves its windows' messages: a program that hangs
    bool okButton;  // the main window has an OK button in its caption
    bool hiddenDialogs;  // the dialogs are made hidden, as a program may keep one
    bool noWindow;  // no window at all: a program that has not shown one yet
};

// The device's extended style of a window with an OK button in its caption.
#define STANDIN_EX_CAPTIONOKBTN 0x80000000

// The main window counts each key that reaches it (WM_KEYDOWN) in a window
// property named after the key's code ("MvKey41" for A), where a test can
// read it.
#define STANDIN_KEY_PROPERTY L"MvKey%02X"

// Parses "/window CLASS TITLE", "/owned TITLE" and "/dialog TITLE" (each
// extra window at most STANDIN_MAX_EXTRA times), "/start PROGRAM", "/hang",
// "/okbutton", "/hiddendialogs" and "/nowindow" over the role's defaults.
// Anything else is left to the program whose role this is (a Control Panel
// applet, a CAB path) and ignored. Returns false for an option without its
// arguments, a text too long or too many windows.
bool ParseStandInOptions(int argc, wchar_t** argv, const Role& role, StandInOptions* options);
