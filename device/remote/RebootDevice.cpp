#include "Farctl.h"

#include "Helper.h"

// When the reboot takes effect the call never returns to the PC, which
// sees its connection drop.
FARCTL_EXPORT RebootDevice(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    RebootByOsVersion();
    return EndBlockCall(input);
}
