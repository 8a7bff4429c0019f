#include "ProjectSettings.h"

#include <text16.h>

#include <algorithm>
#include <string.h>

namespace {

// Lists whose order carries no meaning (the Keypad page reorders keys):
// equal when of one length and every member of each is found in the other.
template <typename T>
bool SameMembers(const std::vector<T>& left, const std::vector<T>& right)
{
    auto allFoundIn = [](const std::vector<T>& from, const std::vector<T>& in) {
        return std::all_of(from.begin(), from.end(), [&](const T& item) {
            return std::find(in.begin(), in.end(), item) != in.end();
        });
    };
    return left.size() == right.size() && allFoundIn(left, right) && allFoundIn(right, left);
}

bool SameText(const char* left, const char* right)
{
    return strcmp(left, right) == 0;
}

} // namespace

bool CAppObject::operator==(const CAppObject& other) const
{
    return SameText(Name, other.Name) && SameText(Path, other.Path)
        && SameText(Parameters, other.Parameters) && SameText(IconPath, other.IconPath)
        && AutoStart == other.AutoStart && HideIcon == other.HideIcon
        && Fullscreen == other.Fullscreen && LaunchAtResume == other.LaunchAtResume
        && BringToFrontOnTap == other.BringToFrontOnTap && TitlesAction == other.TitlesAction
        && SameMembers(Titles, other.Titles);
}

bool CMainSettings::operator==(const CMainSettings& other) const
{
    return SameText(TitleText, other.TitleText)
        && SameText(BackgroundImagePath, other.BackgroundImagePath)
        && TaskManager == other.TaskManager && BatteryIndicator == other.BatteryIndicator
        && FitToScreen == other.FitToScreen && BarColor == other.BarColor
        && TitleColor == other.TitleColor && BarBorderColor == other.BarBorderColor
        && BgColor == other.BgColor && LabelColor == other.LabelColor
        && ShowDate == other.ShowDate && ShowTime == other.ShowTime
        && ShowWiFi == other.ShowWiFi && Applications == other.Applications;
}

bool CKeypadSettings::operator==(const CKeypadSettings& other) const
{
    return DisableKeypad == other.DisableKeypad && SameMembers(EnabledKeys, other.EnabledKeys)
        && SameMembers(Shortcuts, other.Shortcuts);
}

bool CPhoneSettings::operator==(const CPhoneSettings& other) const
{
    return Enable == other.Enable && EnableCallButton == other.EnableCallButton
        && EnableHangupButton == other.EnableHangupButton
        && ShowSignalStrengthIndicator == other.ShowSignalStrengthIndicator;
}

bool CAdminSettings::operator==(const CAdminSettings& other) const
{
    return SameText(AdminCode, other.AdminCode) && BeepOnTap == other.BeepOnTap
        && ShowButtonPressedStateOnTap == other.ShowButtonPressedStateOnTap
        && ShowUnlockIconOnMainScreen == other.ShowUnlockIconOnMainScreen;
}

bool CMiscSettings::operator==(const CMiscSettings& other) const
{
    return DisableActiveSync == other.DisableActiveSync
        && DisableAutorun == other.DisableAutorun
        && DisableInstallation == other.DisableInstallation && ShowTaskbar == other.ShowTaskbar
        && EnableTaskbar == other.EnableTaskbar
        && AskUserToLaunchMarivant == other.AskUserToLaunchMarivant
        && StartupDelayAfterReset == other.StartupDelayAfterReset;
}

bool CToolBoxSettings::operator==(const CToolBoxSettings& other) const
{
    return VolumeControl == other.VolumeControl && AlignScreen == other.AlignScreen
        && ShowIconOnMainScreen == other.ShowIconOnMainScreen
        && NetworkInformation == other.NetworkInformation;
}

bool CLogSettings::operator==(const CLogSettings& other) const
{
    return SameText(LogFileName, other.LogFileName) && EnableLogging == other.EnableLogging;
}

CProjectSettings::CProjectSettings()
{
    ResetToDefaults();
}

CProjectSettings& CProjectSettings::operator=(const CProjectSettings& other)
{
    if (this == &other)
        return *this;
    CopyAnsi(ProjectPath, sizeof ProjectPath, other.ProjectPath);
    FileForm = other.FileForm;
    Main = other.Main;
    Keypad = other.Keypad;
    Phone = other.Phone;
    Admin = other.Admin;
    Misc = other.Misc;
    ToolBox = other.ToolBox;
    Log = other.Log;
    return *this;
}

bool CProjectSettings::operator==(const CProjectSettings& other) const
{
    return Main == other.Main && Keypad == other.Keypad && Phone == other.Phone
        && Admin == other.Admin && Misc == other.Misc && ToolBox == other.ToolBox
        && Log == other.Log;
}

// The device's defaults (the log name aside): a project that the
// administrator never touched configures the kiosk as the device would
// without a settings file.
void CProjectSettings::ResetToDefaults()
{
    ProjectOpen = 0;
    ProjectPath[0] = 0;
    Version = 0;
    FileForm = SettingsFileForm();

    Main = CMainSettings();
    Main.BarColor = 0xA56E3A;
    Main.TitleColor = 0xFFFFFF;
    Main.BarBorderColor = 0x252525;
    Main.BgColor = 0xFFFFFF;
    Main.LabelColor = 0;
    Main.ShowTime = 1;
    Main.ShowWiFi = 1;
    Main.TaskManager = 1;
    Main.BatteryIndicator = 1;

    Keypad = CKeypadSettings();
    Keypad.DisableKeypad = 1;

    Phone = CPhoneSettings();
    ToolBox = CToolBoxSettings();

    Admin = CAdminSettings();
    Admin.BeepOnTap = 1;
    Admin.ShowButtonPressedStateOnTap = 1;
    Admin.ShowUnlockIconOnMainScreen = 1;

    Misc = CMiscSettings();
    Misc.DisableAutorun = 1;
    Misc.DisableInstallation = 1;
    Misc.AskUserToLaunchMarivant = 1;

    Log = CLogSettings();
    CopyAnsi(Log.LogFileName, sizeof Log.LogFileName, "marilog.txt");
}
