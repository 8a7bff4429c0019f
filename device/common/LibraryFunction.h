// Calling a function that a DLL may or may not export, fetched by name as
// device programs do for calls that only some devices have.
#ifndef LIBRARYFUNCTION_H
#define LIBRARYFUNCTION_H

#include <windows.h>

// Loads `library`, fetches `function` and hands it to `use` only when both
// exist; frees the library. Returns whether `use` was called.
template <typename Function, typename Use>
bool WithLibraryFunction(const WCHAR *library, const char *function, Use use)
{
    HMODULE module = LoadLibraryW(library);
    if (!module)
        return false;
    FARPROC found = GetProcAddress(module, function);
    if (found)
        use(reinterpret_cast<Function>(found));
    FreeLibrary(module);
    return found != nullptr;
}

#endif
