// Replaces a function that a loaded module imports from a DLL, for the
// module's calls only, so that a test sees which calls the module makes and
// in what order. The import is restored when the hook goes.
#pragma once

#include <windows.h>

class ImportHook {
public:
    // `original` receives the function the module called until now.
    ImportHook(HMODULE module, const char *dll, const char *function, void *replacement,
               void **original);
    ~ImportHook();
    bool Installed() const { return slot_ != nullptr; }

private:
    void Write(void *value);
    ULONG_PTR *slot_ = nullptr;
    void *original_ = nullptr;
};
