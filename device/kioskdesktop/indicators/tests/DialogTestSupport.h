// Opening the desktop dialogs in the tests: modeless, to drive them by
// messages, or modal through their real entry points with an inspector that
// runs inside the dialog's message loop.
#ifndef DIALOG_TEST_SUPPORT_H
#define DIALOG_TEST_SUPPORT_H

#include <windows.h>

#include <functional>
#include <string>

// The dialog's text of control id.
std::wstring ControlText(HWND dlg, int id);

// Runs open() (which shows a modal dialog) and, once the dialog is up,
// inspect(dialog) inside its loop; then ends the dialog unless inspect did. False when no
// dialog appeared within timeoutMs.
bool InspectModalDialog(const std::function<void()>& open,
                        const std::function<void(HWND)>& inspect, DWORD timeoutMs = 3000);

// A plain window of width x height to own the dialogs.
HWND CreateOwner(int width, int height);

#endif
