// The exchange of a project flag with its check box.
#pragma once

#include <classlib/ClassLib.h>

#include <stdint.h>

// A flag that holds a value other than 0, 1 or 2 is on for the device, which
// reads any non-zero value so: the box shows it checked, and a store writes
// what the box shows.
void DDX_Flag(CDataExchange* pDX, int id, int32_t& flag);
