#include <ce/ce.h>

#include "DesktopDialogs.h"

#include "DialogFrame.h"
#include "IndicatorResources.h"
#include "core/AddressText.h"

#include <iphlpapi.h>

#include <stdlib.h>
#include <string.h>

namespace {

WCHAR g_NetworkText[256];

// One address a line, every adapter's addresses in list order; 1 when the
// adapter list was read.
int GetIpAddressText(WCHAR* buffer, size_t cap)
{
    buffer[0] = 0;
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW)
        return 0;
    IP_ADAPTER_INFO* adapters = static_cast<IP_ADAPTER_INFO*>(malloc(size));
    if (!adapters)
        return 0;
    if (GetAdaptersInfo(adapters, &size) != NO_ERROR) {
        free(adapters);
        return 0;
    }
    for (const IP_ADAPTER_INFO* a = adapters; a; a = a->Next) {
        for (const IP_ADDR_STRING* ip = &a->IpAddressList; ip; ip = ip->Next) {
            char dotted[sizeof ip->IpAddress.String + 1] = {};
            memcpy(dotted, ip->IpAddress.String, sizeof ip->IpAddress.String);
            AppendAddressLine(buffer, cap, dotted);
        }
    }
    free(adapters);
    return 1;
}

void InitNetworkInfoDialog(HWND dlg)
{
    OpenFullScreenDialog(dlg, SHIDIF_SIZEDLGFULLSCREEN);
    if (GetIpAddressText(g_NetworkText, ARRAYSIZE(g_NetworkText)) == 1)
        SetDlgItemTextW(dlg, IDC_NETWORK_ADDRESS, g_NetworkText);
}

}

void NetworkInfoCommand(HWND toolbox)
{
    RunOwnedDialog(toolbox, IDD_NETWORK_PORTRAIT, IDD_NETWORK_LANDSCAPE, NetworkInfoDlgProc);
}

INT_PTR CALLBACK NetworkInfoDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        InitNetworkInfoDialog(dlg);
        return TRUE;
    case WM_COMMAND:
    case WM_CLOSE:
        return EndOnExitOrClose(dlg, msg, wParam);
    }
    return FALSE;
}
