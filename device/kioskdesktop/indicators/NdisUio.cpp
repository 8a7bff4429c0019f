#include <ce/ce.h>

#include "NdisUio.h"

#include <string.h>

namespace {

HANDLE g_hNdisUio = INVALID_HANDLE_VALUE;

const DWORD BindingBufferSize = 1024;
const int MaxDeviceName = 128;

// Copies the device name of one binding answer, checked against the buffer.
bool TakeDeviceName(const BYTE* answer, DWORD size, WCHAR* name)
{
    NDISUIO_QUERY_BINDING binding;
    if (size < sizeof binding)
        return false;
    memcpy(&binding, answer, sizeof binding);
    if (binding.DeviceNameOffset > size || binding.DeviceNameLength > size - binding.DeviceNameOffset)
        return false;
    DWORD units = binding.DeviceNameLength / sizeof(WCHAR);
    if (units >= MaxDeviceName)
        units = MaxDeviceName - 1;
    memcpy(name, answer + binding.DeviceNameOffset, units * sizeof(WCHAR));
    name[units] = 0;
    return true;
}

// The last adapter the driver is bound to.
bool FindLastBinding(WCHAR* name)
{
    bool found = false;
    for (ULONG index = 0;; ++index) {
        BYTE answer[BindingBufferSize] = {};
        NDISUIO_QUERY_BINDING query = {};
        query.BindingIndex = index;
        memcpy(answer, &query, sizeof query);
        DWORD size = 0;
        if (!DeviceIoControl(g_hNdisUio, IOCTL_NDISUIO_QUERY_BINDING, answer, sizeof query, answer,
                             sizeof answer, &size, nullptr))
            return found;
        found = TakeDeviceName(answer, sizeof answer, name) || found;
    }
}

}

void OpenNdisUio()
{
    if (g_hNdisUio != INVALID_HANDLE_VALUE)
        return;
    g_hNdisUio = CreateFile(NDISUIO_DEVICE_NAME, 0, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
}

void CloseNdisUio()
{
    if (g_hNdisUio == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(g_hNdisUio);
    g_hNdisUio = INVALID_HANDLE_VALUE;
}

HRESULT QueryWiFiRssi(LONG* dBm)
{
    if (g_hNdisUio == INVALID_HANDLE_VALUE)
        return E_FAIL;
    WCHAR name[MaxDeviceName] = {};
    if (!FindLastBinding(name))
        return E_FAIL;
    NDISUIO_QUERY_OID query = {};
    query.Oid = OID_802_11_RSSI;
    query.ptcDeviceName = name;
    DWORD size = 0;
    if (!DeviceIoControl(g_hNdisUio, IOCTL_NDISUIO_QUERY_OID_VALUE, &query, sizeof query, &query,
                         sizeof query, &size, nullptr))
        return E_FAIL;
    memcpy(dBm, query.Data, sizeof *dBm);
    return S_OK;
}
