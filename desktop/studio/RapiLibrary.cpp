#include "RapiLibrary.h"

RapiApi g_RapiApi;
RAPIINIT g_RapiInit;

namespace {

template <typename Entry>
bool Bind(HMODULE module, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(GetProcAddress(module, name));
    return entry != nullptr;
}

} // namespace

BOOL LoadRapiLibrary()
{
    RapiApi api = {};
    api.Module = LoadLibraryA("rapi.dll");
    if (!api.Module)
        return FALSE;
    const bool bound = Bind(api.Module, "CeCloseHandle", api.CeCloseHandle)
        && Bind(api.Module, "CeRapiInitEx", api.CeRapiInitEx)
        && Bind(api.Module, "CeRapiUninit", api.CeRapiUninit)
        && Bind(api.Module, "CeCreateFile", api.CeCreateFile)
        && Bind(api.Module, "CeDeleteFile", api.CeDeleteFile)
        && Bind(api.Module, "CeWriteFile", api.CeWriteFile)
        && Bind(api.Module, "CeCreateProcess", api.CeCreateProcess)
        && Bind(api.Module, "CeReadFile", api.CeReadFile)
        && Bind(api.Module, "CeGetFileSize", api.CeGetFileSize)
        && Bind(api.Module, "CeGetFileAttributes", api.CeGetFileAttributes)
        && Bind(api.Module, "CeGetLastError", api.CeGetLastError)
        && Bind(api.Module, "CeRapiInvoke", api.CeRapiInvoke);
    if (!bound) {
        FreeLibrary(api.Module);
        return FALSE;
    }
    g_RapiApi = api;
    return TRUE;
}

void UnloadRapiLibrary()
{
    if (g_RapiApi.Module)
        FreeLibrary(g_RapiApi.Module);
    g_RapiApi = RapiApi();
}
