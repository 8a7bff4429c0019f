#include "SettingsPages.h"

#include "StudioGlobals.h"
#include "StudioResources.h"

CMiscDlg::CMiscDlg() : CSettingsPage(IDD_MISC) {}

void CMiscDlg::DoDataExchange(CDataExchange* pDX)
{
    CMiscSettings& misc = g_Project.Misc;
    DDX_Flag(pDX, IDC_DISABLE_ACTIVESYNC, misc.DisableActiveSync);
    DDX_Flag(pDX, IDC_DISABLE_INSTALLATION, misc.DisableInstallation);
    DDX_Flag(pDX, IDC_DISABLE_AUTORUN, misc.DisableAutorun);
    DDX_Flag(pDX, IDC_ENABLE_TASKBAR, misc.EnableTaskbar);
    // The delay is entered as an unsigned number into the int32 field.
    DDX_Text(pDX, IDC_STARTUP_DELAY, reinterpret_cast<UINT&>(misc.StartupDelayAfterReset));
    DDX_Flag(pDX, IDC_ASK_TO_LAUNCH, misc.AskUserToLaunchMarivant);
    DDX_Flag(pDX, IDC_ENABLE_LOGGING, g_Project.Log.EnableLogging);
    // Hidden: carried both ways so that the project's value passes through.
    DDX_Flag(pDX, IDC_SHOW_TASKBAR, misc.ShowTaskbar);
}
