#include "TaskListFilter.h"

#include "BoundedText.h"

bool IsListedTask(const TopWindowFacts& w)
{
    return w.Visible && !w.HasOwner && w.Title[0] != 0 && w.IsConfiguredApp
        && !SameText(w.ClassName, u"KIOSKDESKTOP")
        && !SameText(w.ProcessPath, u"shell32.exe")
        && !SameText(w.Title, u"@") && !SameText(w.Title, u"Phone ");
}
