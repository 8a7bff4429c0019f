#include "Farctl.h"

#include <stdio.h>

// Opens the Control Panel applet whose index is the input's first byte.
// Without input no applet is named and nothing is started.
FARCTL_EXPORT TestFunction(DWORD inputSize, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    if (inputSize >= 1 && input) {
        WCHAR commandLine[256] = {};
        swprintf(commandLine, ARRAYSIZE(commandLine), L"cplmain.cpl,%d", int(input[0]));
        CreateProcess(L"\\Windows\\ctlpnl.exe", commandLine, nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, nullptr, nullptr);
    }
    return EndBlockCall(input);
}
