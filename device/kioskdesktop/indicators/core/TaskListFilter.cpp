#include "TaskListFilter.h"

#include <text16.h>

// The kiosk desktop's own window: its class, as the program registers it.
static const wchar16 DesktopWindowClass[] = W16("VISTREL");

bool IsListedTask(const TopWindowFacts& w)
{
    return w.Visible && !w.HasOwner && w.Title[0] != 0 && w.IsConfiguredApp
        && !Text16Equal(w.ClassName, DesktopWindowClass)
        && !Text16Equal(w.ProcessPath, W16("shell32.exe"))
        && !Text16Equal(w.Title, W16("@")) && !Text16Equal(w.Title, W16("Phone "));
}
