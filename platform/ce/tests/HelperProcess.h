// Starting the tests' helper programs (TestHelper.cpp, PowerHelper.cpp) and
// reading what they wrote.
#ifndef CE_TESTS_HELPERPROCESS_H
#define CE_TESTS_HELPERPROCESS_H

#include <windows.h>

#include <string>

// Full path of a helper beside the test program.
std::wstring HelperPath(const wchar_t *program = L"ce_test_helper.exe");
// A fresh file name for the helper's output, in the temporary folder.
std::wstring OutputPath(const wchar_t *tag);
std::wstring ReadText(const std::wstring &path);
// Sets the helper's mode and output file in this process's environment,
// which the helper inherits.
void SetHelperEnvironment(const wchar_t *mode, const std::wstring &out);
// Waits for the process to end (closing its handles); its exit code, or -1
// when it did not end in time.
int WaitForExit(PROCESS_INFORMATION &info, DWORD timeoutMs = 20000);

#endif
