// The session's own calls: connecting, ending and the last error.
#include "Session.h"

extern "C" HRESULT WINAPI CeRapiInitEx(RAPIINIT *init)
{
    return rapipc::BeginSession(init);
}

extern "C" HRESULT WINAPI CeRapiUninit(void)
{
    return rapipc::EndSession();
}

extern "C" DWORD WINAPI CeGetLastError(void)
{
    return rapipc::DeviceError();
}
