// Whether two paths name one file, however each is spelled: another letter
// case, "..", a short 8.3 name, a second link to it, a drive mapped onto
// another. For the PC's narrow paths and the device's UTF-16 ones alike.
#pragma once

#include <windows.h>

// True only when both name an existing file (or folder) and it is the same
// one; a path that cannot be opened is no file.
bool SameFile(const char* first, const char* second);
bool SameFile(const wchar_t* first, const wchar_t* second);
