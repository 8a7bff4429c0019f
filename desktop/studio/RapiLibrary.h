// The PC's RAPI library, bound at run time so that the studio also runs on
// a PC that has none.
#pragma once

#include <rapi/rapi.h>

// The library's module and the entry points that the Remote Manager calls.
struct RapiApi {
    HMODULE Module;
    CeCloseHandleProc CeCloseHandle;
    CeRapiInitExProc CeRapiInitEx;
    CeRapiUninitProc CeRapiUninit;
    CeCreateFileProc CeCreateFile;
    CeDeleteFileProc CeDeleteFile;
    CeWriteFileProc CeWriteFile;
    CeCreateProcessProc CeCreateProcess;
    CeReadFileProc CeReadFile;
    CeGetFileSizeProc CeGetFileSize;
    CeGetFileAttributesProc CeGetFileAttributes;
    CeGetLastErrorProc CeGetLastError;
    CeRapiInvokeProc CeRapiInvoke;
};

extern RapiApi g_RapiApi;
// The record of the connection attempt: CeRapiInitEx fills in its event and,
// once the event is set, its result.
extern RAPIINIT g_RapiInit;

// Loads "rapi.dll" and binds all twelve entry points. FALSE when it does not
// load or lacks one (it is then unloaded again).
BOOL LoadRapiLibrary();
void UnloadRapiLibrary();
