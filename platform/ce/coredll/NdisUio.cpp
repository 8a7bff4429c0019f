// The NDIS user-mode driver "UIO1:" of the simulated device: it has one
// wireless adapter whose signal strength is the simulated state's. Its
// handle is an event of this process's own, known by this table.
#define CE_LAYER_IMPLEMENTATION
#include "NdisUio.h"
#include "SimState.h"

#include <ce/mapped.h>
#include <ce/ndisuio.h>

#include <mutex>
#include <set>
#include <string.h>

namespace {

const wchar_t kAdapterName[] = L"WLAN1";
const wchar_t kAdapterDescription[] = L"Simulated wireless adapter";

std::mutex g_lock;
std::set<HANDLE> g_uioHandles;

bool IsUioHandle(HANDLE h)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_uioHandles.count(h) != 0;
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL QueryBinding(const void *in, DWORD inSize, void *out, DWORD outSize, DWORD *returned)
{
    if (!in || inSize < sizeof(NDISUIO_QUERY_BINDING))
        return Fail(ERROR_INVALID_PARAMETER);
    ULONG index = static_cast<const NDISUIO_QUERY_BINDING *>(in)->BindingIndex;
    if (index != 0)
        return Fail(ERROR_NO_MORE_ITEMS);
    DWORD nameBytes = sizeof kAdapterName;
    DWORD descriptionBytes = sizeof kAdapterDescription;
    DWORD total = sizeof(NDISUIO_QUERY_BINDING) + nameBytes + descriptionBytes;
    if (!out || outSize < total)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    auto *binding = static_cast<NDISUIO_QUERY_BINDING *>(out);
    binding->BindingIndex = 0;
    binding->DeviceNameOffset = sizeof(NDISUIO_QUERY_BINDING);
    binding->DeviceNameLength = nameBytes - sizeof(wchar_t);
    binding->DeviceDescrOffset = binding->DeviceNameOffset + nameBytes;
    binding->DeviceDescrLength = descriptionBytes - sizeof(wchar_t);
    BYTE *bytes = static_cast<BYTE *>(out);
    memcpy(bytes + binding->DeviceNameOffset, kAdapterName, nameBytes);
    memcpy(bytes + binding->DeviceDescrOffset, kAdapterDescription, descriptionBytes);
    if (returned)
        *returned = total;
    return TRUE;
}

// The answer is the query record with its data filled in.
BOOL QueryOid(const void *in, DWORD inSize, void *out, DWORD outSize, DWORD *returned)
{
    const DWORD needed = offsetof(NDISUIO_QUERY_OID, Data) + sizeof(LONG);
    if (!in || !out || inSize < needed || outSize < needed)
        return Fail(ERROR_INVALID_PARAMETER);
    if (static_cast<const NDISUIO_QUERY_OID *>(in)->Oid != OID_802_11_RSSI)
        return Fail(ERROR_NOT_SUPPORTED);
    if (out != in)
        memmove(out, in, needed);
    LONG rssi = simstate::GetWifiRssi();
    memcpy(static_cast<NDISUIO_QUERY_OID *>(out)->Data, &rssi, sizeof rssi);
    if (returned)
        *returned = needed;
    return TRUE;
}

}  // namespace

bool ForgetUioHandle(HANDLE h)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_uioHandles.erase(h) != 0;
}

extern "C" HANDLE WINAPI CeCreateFile(LPCWSTR name, DWORD access, DWORD share,
                                      LPSECURITY_ATTRIBUTES security, DWORD disposition,
                                      DWORD flags, HANDLE templateFile)
{
    if (name && _wcsicmp(name, NDISUIO_DEVICE_NAME) == 0) {
        HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!h)
            return INVALID_HANDLE_VALUE;
        std::lock_guard<std::mutex> guard(g_lock);
        g_uioHandles.insert(h);
        return h;
    }
    return CreateFileW(name, access, share, security, disposition, flags, templateFile);
}

extern "C" BOOL WINAPI CeDeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize,
                                         LPVOID out, DWORD outSize, LPDWORD bytesReturned,
                                         LPOVERLAPPED overlapped)
{
    if (!IsUioHandle(device))
        return DeviceIoControl(device, code, in, inSize, out, outSize, bytesReturned, overlapped);
    switch (code) {
    case IOCTL_NDISUIO_QUERY_BINDING:
        return QueryBinding(in, inSize, out, outSize, bytesReturned);
    case IOCTL_NDISUIO_QUERY_OID_VALUE:
        return QueryOid(in, inSize, out, outSize, bytesReturned);
    default:
        return Fail(ERROR_NOT_SUPPORTED);
    }
}
