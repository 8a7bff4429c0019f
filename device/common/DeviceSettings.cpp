#include "DeviceSettings.h"

#include <algorithm>

DeviceSettings g_DeviceSettings;

namespace {

// Keys and shortcuts compare as sets of equal size: order does not matter and
// repeats are not counted, so {1, 1, 2} equals {1, 2, 2}.
template <typename T>
bool SameLengthAndMembers(const std::vector<T>& left, const std::vector<T>& right)
{
    if (left.size() != right.size())
        return false;
    for (const T& item : left)
        if (std::find(right.begin(), right.end(), item) == right.end())
            return false;
    return true;
}

AppEntry MakeAppEntry(const wchar16* name, const wchar16* path, const wchar16* parameters,
                      const wchar16* iconPath, int32_t autoStart, int32_t hideIcon,
                      int32_t fullscreen, int32_t launchAtResume, int32_t bringToFrontOnTap,
                      const NarrowTextList& titles, int32_t titlesAction)
{
    AppEntry entry;
    CopyText16(entry.Name, name);
    CopyText16(entry.Path, path);
    CopyText16(entry.Parameters, parameters);
    CopyText16(entry.IconPath, iconPath);
    entry.AutoStart = autoStart;
    entry.HideIcon = hideIcon;
    entry.Fullscreen = fullscreen;
    entry.LaunchAtResume = launchAtResume;
    entry.BringToFrontOnTap = bringToFrontOnTap;
    entry.Titles = titles;
    entry.TitlesAction = titlesAction;
    return entry;
}

} // namespace

bool AppEntry::operator==(const AppEntry& other) const
{
    return Text16Equal(Name, other.Name) && Text16Equal(Path, other.Path)
        && Text16Equal(Parameters, other.Parameters) && Text16Equal(IconPath, other.IconPath)
        && AutoStart == other.AutoStart && HideIcon == other.HideIcon
        && Fullscreen == other.Fullscreen && LaunchAtResume == other.LaunchAtResume
        && BringToFrontOnTap == other.BringToFrontOnTap && TitlesAction == other.TitlesAction
        && SameLengthAndMembers(Titles, other.Titles);
}

void MainSettings::AddApplication(const wchar16* name, const wchar16* path,
                                  const wchar16* parameters, const wchar16* iconPath,
                                  int32_t autoStart, int32_t hideIcon, int32_t fullscreen,
                                  int32_t launchAtResume, int32_t bringToFrontOnTap,
                                  const NarrowTextList& titles, int32_t titlesAction)
{
    Applications.push_back(MakeAppEntry(name, path, parameters, iconPath, autoStart, hideIcon,
                                        fullscreen, launchAtResume, bringToFrontOnTap, titles,
                                        titlesAction));
}

void MainSettings::ReplaceApplication(const wchar16* name, const wchar16* path,
                                      const wchar16* parameters, const wchar16* iconPath,
                                      int32_t autoStart, int32_t hideIcon, int32_t fullscreen,
                                      int32_t launchAtResume, int32_t bringToFrontOnTap,
                                      const NarrowTextList& titles, int32_t titlesAction,
                                      unsigned position)
{
    if (position >= Applications.size())
        return;
    Applications[position] = MakeAppEntry(name, path, parameters, iconPath, autoStart, hideIcon,
                                          fullscreen, launchAtResume, bringToFrontOnTap, titles,
                                          titlesAction);
}

bool MainSettings::operator==(const MainSettings& other) const
{
    return Text16Equal(TitleText, other.TitleText)
        && Text16Equal(BackgroundImagePath, other.BackgroundImagePath)
        && TaskManager == other.TaskManager && BatteryIndicator == other.BatteryIndicator
        && FitToScreen == other.FitToScreen && BarColor == other.BarColor
        && TitleColor == other.TitleColor && BarBorderColor == other.BarBorderColor
        && BgColor == other.BgColor && LabelColor == other.LabelColor
        && ShowDate == other.ShowDate && ShowTime == other.ShowTime
        && ShowWiFi == other.ShowWiFi && Applications == other.Applications;
}

bool KeypadSettings::operator==(const KeypadSettings& other) const
{
    return DisableKeypad == other.DisableKeypad
        && SameLengthAndMembers(EnabledKeys, other.EnabledKeys)
        && SameLengthAndMembers(Shortcuts, other.Shortcuts);
}

bool PhoneSettings::operator==(const PhoneSettings& other) const
{
    return Enable == other.Enable && EnableCallButton == other.EnableCallButton
        && EnableHangupButton == other.EnableHangupButton
        && ShowSignalStrengthIndicator == other.ShowSignalStrengthIndicator;
}

bool AdminSettings::operator==(const AdminSettings& other) const
{
    return Text16Equal(AdminCode, other.AdminCode) && BeepOnTap == other.BeepOnTap
        && ShowButtonPressedStateOnTap == other.ShowButtonPressedStateOnTap
        && ShowUnlockIconOnMainScreen == other.ShowUnlockIconOnMainScreen;
}

bool MiscSettings::operator==(const MiscSettings& other) const
{
    return DisableActiveSync == other.DisableActiveSync
        && DisableAutorun == other.DisableAutorun
        && DisableInstallation == other.DisableInstallation
        && ShowTaskbar == other.ShowTaskbar && EnableTaskbar == other.EnableTaskbar
        && AskUserToLaunchMarivant == other.AskUserToLaunchMarivant
        && StartupDelayAfterReset == other.StartupDelayAfterReset;
}

bool ToolBoxSettings::operator==(const ToolBoxSettings& other) const
{
    return VolumeControl == other.VolumeControl && AlignScreen == other.AlignScreen
        && ShowIconOnMainScreen == other.ShowIconOnMainScreen
        && NetworkInformation == other.NetworkInformation;
}

bool LogSettings::operator==(const LogSettings& other) const
{
    return Text16Equal(LogFileName, other.LogFileName) && EnableLogging == other.EnableLogging;
}

DeviceSettings::DeviceSettings()
{
    SetSettingsDefaults(*this);
}

DeviceSettings& DeviceSettings::operator=(const DeviceSettings& other)
{
    if (this == &other)
        return *this;
    CopyText16(FilePath, other.FilePath);
    FileForm = other.FileForm;
    Main = other.Main;
    Keypad = other.Keypad;
    Phone = other.Phone;
    Admin = other.Admin;
    ToolBox = other.ToolBox;
    Misc = other.Misc;
    Log = other.Log;
    return *this;
}

bool DeviceSettings::operator==(const DeviceSettings& other) const
{
    return Main == other.Main && Keypad == other.Keypad && Phone == other.Phone
        && Admin == other.Admin && Misc == other.Misc && ToolBox == other.ToolBox
        && Log == other.Log;
}

void SetSettingsDefaults(DeviceSettings& s)
{
    s.State = 0;
    s.FilePath[0] = 0;
    s.FileForm = SettingsFileForm();

    s.Main.Applications.clear();
    s.Main.TitleText[0] = 0;
    s.Main.BarColor = 0xA56E3A;
    s.Main.TitleColor = 0xFFFFFF;
    s.Main.BarBorderColor = 0x252525;
    s.Main.BgColor = 0xFFFFFF;
    s.Main.LabelColor = 0;
    s.Main.ShowDate = 0;
    s.Main.ShowTime = 1;
    s.Main.ShowWiFi = 1;
    s.Main.TaskManager = 1;
    s.Main.BatteryIndicator = 1;
    s.Main.BackgroundImagePath[0] = 0;
    s.Main.FitToScreen = 0;

    s.Phone = PhoneSettings();
    s.ToolBox = ToolBoxSettings();

    s.Admin.BeepOnTap = 1;
    s.Admin.ShowButtonPressedStateOnTap = 1;
    s.Admin.ShowUnlockIconOnMainScreen = 1;
    s.Admin.AdminCode[0] = 0;

    s.Misc.DisableActiveSync = 0;
    s.Misc.DisableAutorun = 1;
    s.Misc.DisableInstallation = 1;
    s.Misc.ShowTaskbar = 0;
    s.Misc.EnableTaskbar = 0;
    s.Misc.AskUserToLaunchMarivant = 1;
    s.Misc.StartupDelayAfterReset = 0;

    s.Log.EnableLogging = 0;
    CopyText16(s.Log.LogFileName, W16("\\marilog.txt"));

    s.Keypad.DisableKeypad = 1;
    s.Keypad.EnabledKeys.clear();
    s.Keypad.Shortcuts.clear();

    s.Version = 0;
}
