#include "ApplicationEntry.h"

EntryRefusal CheckApplicationEntry(CString& name, CString& path, CString& parameters,
                                   int titlesAction, int titleCount)
{
    if (name.Trim().IsEmpty())
        return {"Please enter name of application like Pocket Word, Internet Explorer etc.",
                EntryField::Name};
    if (path.Trim().IsEmpty())
        return {"Please enter path of the target application on the device", EntryField::Path};
    if (!parameters.IsEmpty())
        parameters.Trim();
    if (titlesAction == 1 && titleCount == 0)
        return {"You have selected *Block Windows* as title text based action. You must enter "
                "titles of windows of that you want to block.\nAll other windows will be "
                "allowed.\n\nSelect None to allow all windows.",
                EntryField::None};
    if (titlesAction == 2 && titleCount == 0)
        return {"You have selected *Allow Windows* as title text based action. You must enter "
                "titles of windows that you want to allow.\nAll other windows will be "
                "blocked.\n\nSelect None to allow all windows.",
                EntryField::None};
    return {nullptr, EntryField::None};
}
