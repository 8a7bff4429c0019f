#include "TaskListFilter.h"

#include <text16.h>

bool IsListedTask(const TopWindowFacts& w)
{
    return w.Visible && !w.HasOwner && w.Title[0] != 0 && w.IsConfiguredApp
        && !Text16Equal(w.ClassName, W16("KIOSKDESKTOP"))
        && !Text16Equal(w.ProcessPath, W16("shell32.exe"))
        && !Text16Equal(w.Title, W16("@")) && !Text16Equal(w.Title, W16("Phone "));
}
