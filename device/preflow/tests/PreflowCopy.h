// Copies of the built pre-update helper for the tests, each with its own
// "CODE" resource written by the resource-update calls, as the studio
// writes one.
#ifndef PREFLOWCOPY_H
#define PREFLOWCOPY_H

#include <windows.h>

#include <string>

// UTF-16 little-endian bytes of an ASCII code, with or without terminator.
std::string Utf16Code(const std::string &ascii, bool terminator);

// A copy beside the built helper (where the device DLLs are), its resource
// replaced by `resource`, removed (`remove`), or left as built (neither).
struct PreflowCopy {
    std::wstring path;
    PROCESS_INFORMATION info = {};
    bool updated = true;
    DWORD started = 0, ended = 0;
    int exitCode = -1;

    PreflowCopy(const std::string &name, const std::string *resource, bool remove = false);
    PreflowCopy(const PreflowCopy &) = delete;
    PreflowCopy &operator=(const PreflowCopy &) = delete;
    ~PreflowCopy();

    bool Start();
    // Whether it has ended; notes when and with which exit code.
    bool Finished();
    DWORD Elapsed() const { return ended - started; }
};

#endif
