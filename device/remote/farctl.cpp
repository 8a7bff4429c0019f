// The library's entry point. The global settings record is built by the
// library's static initialisation when it is loaded and destroyed when it
// is unloaded; nothing else happens at load.
#include "Farctl.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
