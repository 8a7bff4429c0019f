// The system's own words for an error code, for messages that say why a
// file step failed.
#pragma once

#include <classlib/StringClass.h>

#include <windows.h>

// One line without its line end; "Error N." when the system has no text.
CString SystemErrorText(DWORD error);
