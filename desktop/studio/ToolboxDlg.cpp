#include "SettingsPages.h"

#include "StudioGlobals.h"
#include "StudioResources.h"

CToolboxDlg::CToolboxDlg() : CSettingsPage(IDD_TOOLBOX) {}

void CToolboxDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Flag(pDX, IDC_NETWORK_INFORMATION, g_Project.ToolBox.NetworkInformation);
    DDX_Flag(pDX, IDC_VOLUME_CONTROL, g_Project.ToolBox.VolumeControl);
    DDX_Flag(pDX, IDC_ALIGN_SCREEN, g_Project.ToolBox.AlignScreen);
    DDX_Flag(pDX, IDC_TOOLBOX_ICON, g_Project.ToolBox.ShowIconOnMainScreen);
}
