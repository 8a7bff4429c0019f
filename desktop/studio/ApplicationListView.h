// The report lists that show applications (the General page's and the
// standard program dialog's): their columns and their rows.
#pragma once

#include "ProjectSettings.h"

#include <classlib/ListControls.h>

#include <vector>

// Full-row selection and the columns "Name", "Path" and "Parameters", sized
// to the list's outer width.
void InsertApplicationColumns(CListCtrl& list, int parametersInset);

// One row per application, in order, none selected.
void FillApplicationRows(CListCtrl& list, const std::vector<CAppObject>& applications);
