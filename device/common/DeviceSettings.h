// The device settings record: one section per element of the settings file.
// Every device program that needs the configuration holds one record, the
// global g_DeviceSettings.
#pragma once

#include "text16.h"

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

typedef uint32_t ColorRef; // 0x00BBGGRR, red in the low byte

// A window title or key shortcut: ANSI code page text, as in the file. Read
// from a UTF-8 file it also holds the file's own text, which a save writes
// again while the ANSI text is still that text's ANSI form, so characters the
// code page lacks survive. The kept text belongs to this text and moves with
// it; a new value drops it. Comparisons see the ANSI text only.
struct NarrowText : std::string {
    std::string Utf8;

    NarrowText() = default;
    NarrowText(const char* ansi) : std::string(ansi) {}
    NarrowText(std::string ansi, std::string utf8 = std::string())
        : std::string(std::move(ansi)), Utf8(std::move(utf8))
    {
    }
};
typedef std::vector<NarrowText> NarrowTextList;

// The form of the file a record was read from, which a save writes again:
// texts in the ANSI code page, or UTF-8 after a byte-order mark.
struct SettingsFileForm {
    bool Utf8 = false;
};

struct AppEntry {
    wchar16 Name[64] = {};
    wchar16 Path[260] = {};
    wchar16 Parameters[260] = {};
    wchar16 IconPath[260] = {};
    int32_t AutoStart = 0;
    int32_t HideIcon = 0;
    int32_t Fullscreen = 0;
    int32_t LaunchAtResume = 0;
    int32_t BringToFrontOnTap = 0;
    NarrowTextList Titles;
    int32_t TitlesAction = 0; // 1 block the titles, 2 allow only them, else no rule

    bool operator==(const AppEntry& other) const;
    bool operator!=(const AppEntry& other) const { return !(*this == other); }
};

struct MainSettings {
    std::vector<AppEntry> Applications;
    wchar16 TitleText[100] = {};
    int32_t TaskManager = 0;
    int32_t BatteryIndicator = 0;
    wchar16 BackgroundImagePath[260] = {};
    int32_t FitToScreen = 0;
    ColorRef BarColor = 0;
    ColorRef TitleColor = 0;
    ColorRef BarBorderColor = 0;
    ColorRef BgColor = 0;
    ColorRef LabelColor = 0;
    int32_t ShowDate = 0;
    int32_t ShowTime = 0;
    int32_t ShowWiFi = 0;

    void AddApplication(const wchar16* name, const wchar16* path, const wchar16* parameters,
                        const wchar16* iconPath, int32_t autoStart, int32_t hideIcon,
                        int32_t fullscreen, int32_t launchAtResume, int32_t bringToFrontOnTap,
                        const NarrowTextList& titles, int32_t titlesAction);
    // Keeps the list's length and order; a position past the end changes nothing.
    void ReplaceApplication(const wchar16* name, const wchar16* path, const wchar16* parameters,
                            const wchar16* iconPath, int32_t autoStart, int32_t hideIcon,
                            int32_t fullscreen, int32_t launchAtResume, int32_t bringToFrontOnTap,
                            const NarrowTextList& titles, int32_t titlesAction, unsigned position);
    bool operator==(const MainSettings& other) const;
    bool operator!=(const MainSettings& other) const { return !(*this == other); }
};

struct KeypadSettings {
    int32_t DisableKeypad = 0;
    std::vector<int32_t> EnabledKeys;
    NarrowTextList Shortcuts; // "<virtual-key code>,<text>"

    bool operator==(const KeypadSettings& other) const;
    bool operator!=(const KeypadSettings& other) const { return !(*this == other); }
};

struct PhoneSettings {
    int32_t Enable = 0;
    int32_t EnableCallButton = 0;
    int32_t EnableHangupButton = 0;
    int32_t ShowSignalStrengthIndicator = 0;

    bool operator==(const PhoneSettings& other) const;
    bool operator!=(const PhoneSettings& other) const { return !(*this == other); }
};

struct AdminSettings {
    wchar16 AdminCode[64] = {}; // decimal text of the code's hash, never the code
    int32_t BeepOnTap = 0;
    int32_t ShowButtonPressedStateOnTap = 0;
    int32_t ShowUnlockIconOnMainScreen = 0;

    bool operator==(const AdminSettings& other) const;
    bool operator!=(const AdminSettings& other) const { return !(*this == other); }
};

struct MiscSettings {
    int32_t DisableActiveSync = 0;
    int32_t DisableAutorun = 0;
    int32_t DisableInstallation = 0;
    int32_t ShowTaskbar = 0;
    int32_t EnableTaskbar = 0;
    int32_t AskUserToLaunchMarivant = 0;
    int32_t StartupDelayAfterReset = 0;

    bool operator==(const MiscSettings& other) const;
    bool operator!=(const MiscSettings& other) const { return !(*this == other); }
};

struct ToolBoxSettings {
    int32_t VolumeControl = 0;
    int32_t AlignScreen = 0;
    int32_t ShowIconOnMainScreen = 0;
    int32_t NetworkInformation = 0;

    bool operator==(const ToolBoxSettings& other) const;
    bool operator!=(const ToolBoxSettings& other) const { return !(*this == other); }
};

struct LogSettings {
    wchar16 LogFileName[64] = {}; // never in the file
    int32_t EnableLogging = 0;

    bool operator==(const LogSettings& other) const;
    bool operator!=(const LogSettings& other) const { return !(*this == other); }
};

struct DeviceSettings {
    int32_t State = 0; // 0 defaults, 1 read from the file, 2 written
    wchar16 FilePath[260] = {};
    MainSettings Main;
    KeypadSettings Keypad;
    PhoneSettings Phone;
    AdminSettings Admin;
    MiscSettings Misc;
    ToolBoxSettings ToolBox;
    LogSettings Log;
    int32_t Version = 0; // Meta's version of the file last read
    SettingsFileForm FileForm;

    DeviceSettings();
    DeviceSettings(const DeviceSettings& other) = default;
    // Copies FilePath, FileForm and the sections; State and Version stay the
    // target's.
    DeviceSettings& operator=(const DeviceSettings& other);
    // Compares the sections only: FilePath, FileForm, State and Version do
    // not count.
    bool operator==(const DeviceSettings& other) const;
    bool operator!=(const DeviceSettings& other) const { return !(*this == other); }
};

void SetSettingsDefaults(DeviceSettings& settings);

extern DeviceSettings g_DeviceSettings;
