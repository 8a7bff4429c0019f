// The studio's project: the whole kiosk configuration as the administrator
// edits it. The same sections, field names and defaults as the device's
// record, with narrow texts (ANSI code page), the admin code in plain text
// and the log name without its leading backslash.
#pragma once

#include <DeviceSettings.h> // ColorRef, NarrowTextList, SettingsFileForm

#include <stdint.h>

#include <string>
#include <vector>

struct CAppObject {
    char Name[64] = {};
    char Path[260] = {};
    char Parameters[260] = {};
    char IconPath[260] = {}; // an icon file on the PC, or "#library,index" on the device
    int32_t AutoStart = 0;
    int32_t HideIcon = 0;
    int32_t Fullscreen = 0;
    int32_t LaunchAtResume = 0;
    int32_t BringToFrontOnTap = 0;
    NarrowTextList Titles;
    int32_t TitlesAction = 0; // 1 close the listed titles, 2 allow only them, else no rule
    // What a UTF-8 project file held for the texts above, written again while
    // each text still reads as its ANSI form (see NarrowText): kept with the
    // entry, so it moves with it; no part of the comparison.
    struct {
        std::string Name, Path, Parameters, IconPath;
    } Utf8;

    bool operator==(const CAppObject& other) const;
    bool operator!=(const CAppObject& other) const { return !(*this == other); }
};

struct CMainSettings {
    std::vector<CAppObject> Applications;
    char TitleText[100] = {};
    int32_t TaskManager = 0;
    int32_t BatteryIndicator = 0;
    char BackgroundImagePath[260] = {};
    int32_t FitToScreen = 0;
    ColorRef BarColor = 0;
    ColorRef TitleColor = 0;
    ColorRef BarBorderColor = 0;
    ColorRef BgColor = 0;
    ColorRef LabelColor = 0;
    int32_t ShowDate = 0;
    int32_t ShowTime = 0;
    int32_t ShowWiFi = 0;
    struct {
        std::string TitleText, BackgroundImagePath;
    } Utf8; // as CAppObject's

    bool operator==(const CMainSettings& other) const;
    bool operator!=(const CMainSettings& other) const { return !(*this == other); }
};

struct CKeypadSettings {
    int32_t DisableKeypad = 0;
    std::vector<int32_t> EnabledKeys;
    NarrowTextList Shortcuts; // "<virtual-key code>,<text>"

    bool operator==(const CKeypadSettings& other) const;
    bool operator!=(const CKeypadSettings& other) const { return !(*this == other); }
};

struct CPhoneSettings {
    int32_t Enable = 0;
    int32_t EnableCallButton = 0;
    int32_t EnableHangupButton = 0;
    int32_t ShowSignalStrengthIndicator = 0;

    bool operator==(const CPhoneSettings& other) const;
    bool operator!=(const CPhoneSettings& other) const { return !(*this == other); }
};

struct CAdminSettings {
    char AdminCode[64] = {}; // the code as typed; only the device file holds its hash
    int32_t BeepOnTap = 0;
    int32_t ShowButtonPressedStateOnTap = 0;
    int32_t ShowUnlockIconOnMainScreen = 0;
    struct {
        std::string AdminCode;
    } Utf8; // as CAppObject's

    bool operator==(const CAdminSettings& other) const;
    bool operator!=(const CAdminSettings& other) const { return !(*this == other); }
};

struct CMiscSettings {
    int32_t DisableActiveSync = 0;
    int32_t DisableAutorun = 0;
    int32_t DisableInstallation = 0;
    int32_t ShowTaskbar = 0;
    int32_t EnableTaskbar = 0;
    int32_t AskUserToLaunchMarivant = 0;
    int32_t StartupDelayAfterReset = 0; // seconds

    bool operator==(const CMiscSettings& other) const;
    bool operator!=(const CMiscSettings& other) const { return !(*this == other); }
};

struct CToolBoxSettings {
    int32_t VolumeControl = 0;
    int32_t AlignScreen = 0;
    int32_t ShowIconOnMainScreen = 0;
    int32_t NetworkInformation = 0;

    bool operator==(const CToolBoxSettings& other) const;
    bool operator!=(const CToolBoxSettings& other) const { return !(*this == other); }
};

struct CLogSettings {
    char LogFileName[64] = {}; // in neither file
    int32_t EnableLogging = 0;

    bool operator==(const CLogSettings& other) const;
    bool operator!=(const CLogSettings& other) const { return !(*this == other); }
};

class CProjectSettings {
public:
    int32_t ProjectOpen = 0; // 0 none, 1 read or shown on the pages, 2 written
    char ProjectPath[260] = {};
    CMainSettings Main;
    CKeypadSettings Keypad;
    CPhoneSettings Phone;
    CAdminSettings Admin;
    CMiscSettings Misc;
    CToolBoxSettings ToolBox;
    CLogSettings Log;
    int32_t Version = 0; // Meta's version of the file last read; never written
    SettingsFileForm FileForm; // of the file last read, which a save keeps

    CProjectSettings();
    CProjectSettings(const CProjectSettings& other) = default;
    // Copies ProjectPath, FileForm and the sections; ProjectOpen and Version
    // stay the target's.
    CProjectSettings& operator=(const CProjectSettings& other);
    // The change detection: the sections only. Key, title and shortcut lists
    // compare by their members, in any order.
    bool operator==(const CProjectSettings& other) const;
    bool operator!=(const CProjectSettings& other) const { return !(*this == other); }

    void ResetToDefaults();

    // 0 when the document was written to the path; -1 for a missing or empty
    // path or a write that failed (the old file is then left as it was).
    // Success marks the project written. The file is written in the form the
    // project was read in: a UTF-8 file with its byte-order mark stays so,
    // with every character it held; otherwise ANSI.
    int32_t SaveToFile(const char* path);
    int32_t Save() { return SaveToFile(ProjectPath); }
    // Reads a project file into the record, from the defaults. 0 when it was
    // read, or when there is no such file in a folder that exists (a new
    // project at that path); -1 when the file exists but cannot be read or
    // is not a well-formed project document, or when its folder is missing,
    // the record then holding what could be read. Either way the path is
    // kept and the project counts as open.
    int32_t LoadFromFile(const char* path);
};
