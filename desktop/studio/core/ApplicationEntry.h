// The application dialog's check of an entry on OK, apart from its window.
#pragma once

#include <classlib/StringClass.h>

// The edit that a refusal sends the user back to.
enum class EntryField { None, Name, Path };

struct EntryRefusal {
    const char* message; // null: the entry is accepted
    EntryField field;
};

// Trims the name, then the path, then parameters that are not empty, at both
// ends, each only while no earlier refusal was found, and refuses an empty
// name or path and a title rule (1 block, 2 allow) without titles. The icon
// path is taken as typed.
EntryRefusal CheckApplicationEntry(CString& name, CString& path, CString& parameters,
                                   int titlesAction, int titleCount);
