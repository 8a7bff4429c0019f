// The programs that come with Windows Mobile devices, offered by "Choose
// Program..." of the application dialog.
#pragma once

#include "ProjectSettings.h"

#include <vector>

// Empties the table and appends the sixteen programs, in the order shown.
void BuildStandardAppTable(std::vector<CAppObject>& table);
