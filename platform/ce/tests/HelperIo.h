// What the tests' helper programs share: their orders come from the
// environment, so that their command lines stay exactly what a test gave.
#ifndef CE_TESTS_HELPERIO_H
#define CE_TESTS_HELPERIO_H

#include <windows.h>

#include <string>

const DWORD kHelperWaitMs = 20000;

std::wstring Env(const wchar_t *name);
// Writes the ASCII text to the file named by MV_HELPER_OUT.
bool WriteOut(const std::wstring &text);
// Sets the existing named event.
bool SetNamed(const std::wstring &name);

#endif
