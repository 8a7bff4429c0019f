// Starting programs from a test and waiting for them; the tests' own helper
// programs (TestHelper.cpp, PowerHelper.cpp) and what they wrote.
#ifndef CE_TESTS_HELPERPROCESS_H
#define CE_TESTS_HELPERPROCESS_H

#include <windows.h>

#include <string>

// Full path of a program beside the test program.
std::wstring BesideTest(const wchar_t *program);
// A fresh file name for the helper's output, in the temporary folder.
std::wstring OutputPath(const wchar_t *tag);
std::wstring ReadText(const std::wstring &path);
// Sets the helper's mode and output file in this process's environment,
// which the helper inherits.
void SetHelperEnvironment(const wchar_t *mode, const std::wstring &out);
// Waits for the process to end (closing its handles); its exit code, or -1
// when it did not end in time.
int WaitForExit(PROCESS_INFORMATION &info, DWORD timeoutMs = 20000);
// Runs the program with the arguments (its command line is the quoted
// program and the arguments) in the folder (this process's when empty) and
// waits for its end: its exit code, or -1 when it did not start or end in
// time (it is then ended).
int RunAndWait(const std::wstring &program, const std::wstring &arguments,
               const std::wstring &folder = L"", DWORD timeoutMs = 60000);

// Whether a process of the program (file name) runs.
bool ProgramRuns(const wchar_t *exeName);

// Kernel and user time of the process's threads as they are now, in 100 ns
// ticks: Wine keeps another process's own total loosely, its threads'
// times exactly. A thread that has ended takes its time out of the sum.
ULONGLONG ThreadsProcessorTime(DWORD processId);

#endif
