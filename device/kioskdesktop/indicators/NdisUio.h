// The WiFi signal through the NDIS user-mode driver.
#ifndef NDIS_UIO_H
#define NDIS_UIO_H

#include <windows.h>

// Opens "UIO1:" once; later calls keep the handle.
void OpenNdisUio();
void CloseNdisUio();

// The signal strength of the last bound adapter in dBm: S_OK or E_FAIL.
HRESULT QueryWiFiRssi(LONG* dBm);

#endif
