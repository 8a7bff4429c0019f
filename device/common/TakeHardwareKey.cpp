#include "Helper.h"

#include "LibraryFunction.h"

void TakeHardwareKey(UINT virtualKey, HWND window)
{
    BOOL released = FALSE;
    WithLibraryFunction<UnregisterFunc1Proc>(L"coredll.dll", "UnregisterFunc1",
                                             [&](UnregisterFunc1Proc unregisterFunc1) {
                                                 released = unregisterFunc1(MOD_KEYUP, virtualKey);
                                             });
    OutputDebugStringW(released ? L"procUndergisterFunc success" : L"procUndergisterFunc failed");
    BOOL registered = RegisterHotKey(window, static_cast<int>(virtualKey), MOD_KEYUP, virtualKey);
    OutputDebugStringW(registered ? L"RegisterHotKey success" : L"RegisterHotKey failed");
}
