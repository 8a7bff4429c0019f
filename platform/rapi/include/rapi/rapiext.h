// The device side of block-mode invocation: the form of a device library's
// function that the RAPI service calls for a PC's CeRapiInvoke.
//
// The function gets the input block (allocated with LocalAlloc; the
// function frees it with LocalFree, whether it used it or not, and may get
// NULL with size 0), and may return an output block that it allocates with
// LocalAlloc; the service sends it to the PC and frees it. The stream is
// always NULL: the link offers block mode only.
#ifndef RAPI_RAPIEXT_H
#define RAPI_RAPIEXT_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct IRAPIStream IRAPIStream;

typedef HRESULT(STDAPICALLTYPE *RapiBlockFunction)(DWORD inputSize, BYTE *input,
                                                  DWORD *outputSize, BYTE **output,
                                                  IRAPIStream *stream);

#ifdef __cplusplus
}
#endif

#endif
