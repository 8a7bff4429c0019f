// Queries of the wireless adapter through the NDIS user-mode driver "UIO1:".
// On the simulated device CreateFile("UIO1:") gives a handle of the layer's
// own (see <ce/mapped.h>), and DeviceIoControl on it answers the binding and
// signal-strength queries from the simulated device state.
#ifndef CE_NDISUIO_H
#define CE_NDISUIO_H

#include <windows.h>
#include <stdint.h>

#define NDISUIO_DEVICE_NAME L"UIO1:"

#define IOCTL_NDISUIO_QUERY_OID_VALUE 0x00120804
#define IOCTL_NDISUIO_QUERY_BINDING   0x0012080C

// Received signal strength in dBm, a LONG.
#define OID_802_11_RSSI 0x0D010206

typedef ULONG NDIS_OID;

typedef struct NdisUioQueryOid {
    NDIS_OID Oid;
    PTCHAR ptcDeviceName;
    UCHAR Data[sizeof(ULONG) * 2];
} NDISUIO_QUERY_OID, *PNDISUIO_QUERY_OID;

// The header of a binding query's answer; offsets count from its start.
typedef struct NdisUioQueryBinding {
    ULONG BindingIndex;
    ULONG DeviceNameOffset;
    ULONG DeviceNameLength;
    ULONG DeviceDescrOffset;
    ULONG DeviceDescrLength;
} NDISUIO_QUERY_BINDING, *PNDISUIO_QUERY_BINDING;

#endif
