// The remote-management library: six functions that a PC invokes through
// RAPI block mode (screenshot, foreground-window report, reboot, login
// check, leaving kiosk mode, a Control Panel applet), and what they share.
#ifndef FARCTL_H
#define FARCTL_H

#include <ce/ce.h>
#include <rapi/rapiext.h>

// Exported by name, with the ordinals 1 to 6 of farctl.def.
#define FARCTL_EXPORT extern "C" HRESULT STDAPICALLTYPE

FARCTL_EXPORT CaptureScreenShot(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                                IRAPIStream *stream);
FARCTL_EXPORT CheckLogin(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                         IRAPIStream *stream);
FARCTL_EXPORT ExitKioskMode(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                            IRAPIStream *stream);
FARCTL_EXPORT GetForegroundWindowInformation(DWORD inputSize, BYTE *input, DWORD *outputSize,
                                             BYTE **output, IRAPIStream *stream);
FARCTL_EXPORT RebootDevice(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                           IRAPIStream *stream);
FARCTL_EXPORT TestFunction(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                           IRAPIStream *stream);

// Every function ends by freeing the input block it was given, and returns
// S_OK: the outcome travels in the output block.
HRESULT EndBlockCall(BYTE *input);
// Hands a block (LocalAlloc, LPTR) over as the output; without a block the
// output size is 0.
void SetOutputBlock(BYTE *block, DWORD size, DWORD *outputSize, BYTE **output);

// Writes the pixels as a bitmap file at `path`, replacing any file there.
// False when it could not be written whole; no part of a file is left then.
bool WriteBitmapFile(const void *bits, int width, int height, WORD bitsPerPixel,
                     const WCHAR *path);

// 1 when the code (ANSI) is the device's admin code, read afresh from the
// settings file, else 0.
int CheckLoginCode(const char *code);

#endif
