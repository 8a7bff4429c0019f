#include "Farctl.h"

#include "ForegroundWindowInfo.h"

// The window in the foreground, its program and its styles. Without a
// foreground window the handle and ids are 0 and the path is that of the
// program hosting the library.
FARCTL_EXPORT GetForegroundWindowInformation(DWORD, BYTE *input, DWORD *outputSize,
                                             BYTE **output, IRAPIStream *)
{
    HWND window = GetForegroundWindow();
    auto *info = static_cast<ForegroundWindowInfo *>(LocalAlloc(LPTR, sizeof(ForegroundWindowInfo)));
    if (info) {
        info->WindowHandle = HandleToULong(window);
        GetWindowTextW(window, info->Title, ARRAYSIZE(info->Title));
        GetClassName(window, info->ClassName, ARRAYSIZE(info->ClassName));
        DWORD processId = 0;
        info->ThreadId = GetWindowThreadProcessId(window, &processId);
        info->ProcessId = processId;
        // A process id stands in the module's place, as on the device.
        GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(processId)),
                          info->ExePath, ARRAYSIZE(info->ExePath));
        // A path cut at the field's end is not terminated by every platform.
        info->ExePath[ARRAYSIZE(info->ExePath) - 1] = 0;
        info->Style = static_cast<uint32_t>(GetWindowLongW(window, GWL_STYLE));
        info->ExStyle = static_cast<uint32_t>(GetWindowLongW(window, GWL_EXSTYLE));
    }
    SetOutputBlock(reinterpret_cast<BYTE *>(info), sizeof(ForegroundWindowInfo), outputSize,
                   output);
    return EndBlockCall(input);
}
