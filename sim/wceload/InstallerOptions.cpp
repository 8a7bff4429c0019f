#include "wceload.h"

#include <shellapi.h>

bool ParseInstallerOptions(const wchar_t *commandLine, InstallerOptions *options)
{
    *options = InstallerOptions();
    if (!commandLine || !*commandLine)
        return false;
    // A first word that the parser can take as a program name: the
    // device's command line holds only the parameters.
    std::wstring line = std::wstring(L"wceload ") + commandLine;
    int count = 0;
    wchar_t **args = CommandLineToArgvW(line.c_str(), &count);
    if (!args)
        return false;
    for (int i = 1; i < count; i++) {
        if (lstrcmpiW(args[i], L"/nodelete") == 0)
            options->noDelete = true;
        else if (lstrcmpiW(args[i], L"/noui") == 0)
            options->noUi = true;
        else if (lstrcmpiW(args[i], L"/silent") == 0)
            options->silent = true;
        else if (options->cab.empty() && args[i][0] != L'/')
            options->cab = args[i];
    }
    LocalFree(args);
    return !options->cab.empty();
}
