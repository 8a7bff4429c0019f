// Every field of a settings record, named, for the tests that must reach
// each one (dumps, change detection, round trips). The device's record and
// the studio's project share their sections' field names, so one list
// serves both. Each list binds its section with a structured binding: a
// field added to a section and not listed here stops the build.
#pragma once

#include <stddef.h>

#include <string>
#include <type_traits>
#include <vector>

#define MV_VISIT(field) visit(prefix + #field, field)

// The project's sections that hold narrow texts end with what a UTF-8 file
// held for them (Utf8), which is no field of the record: it is bound here
// and not visited.
template <class Section, class = void>
struct HasKeptUtf8 : std::false_type {};
template <class Section>
struct HasKeptUtf8<Section, std::void_t<decltype(Section::Utf8)>> : std::true_type {};

#define MV_BIND(fields, section, ...)                                                        \
    if constexpr (HasKeptUtf8<std::remove_const_t<std::remove_reference_t<decltype(section)>>>:: \
                      value) {                                                                 \
        auto& [__VA_ARGS__, Utf8] = section;                                                   \
        (void)Utf8;                                                                            \
        fields(__VA_ARGS__);                                                                   \
    } else {                                                                                   \
        auto& [__VA_ARGS__] = section;                                                         \
        fields(__VA_ARGS__);                                                                   \
    }

template <class App, class Visit>
void ForEachAppField(App& app, const std::string& prefix, Visit&& visit)
{
    auto fields = [&](auto& Name, auto& Path, auto& Parameters, auto& IconPath,
                      auto& AutoStart, auto& HideIcon, auto& Fullscreen, auto& LaunchAtResume,
                      auto& BringToFrontOnTap, auto& Titles, auto& TitlesAction) {
    MV_VISIT(Name);
    MV_VISIT(Path);
    MV_VISIT(Parameters);
    MV_VISIT(IconPath);
    MV_VISIT(AutoStart);
    MV_VISIT(HideIcon);
    MV_VISIT(Fullscreen);
    MV_VISIT(LaunchAtResume);
    MV_VISIT(BringToFrontOnTap);
    MV_VISIT(Titles);
    MV_VISIT(TitlesAction);
    };
    MV_BIND(fields, app, Name, Path, Parameters, IconPath, AutoStart, HideIcon, Fullscreen,
            LaunchAtResume, BringToFrontOnTap, Titles, TitlesAction)
}

// The sections, from Main to Log; the list of applications is one field,
// whose members a visitor reaches through ForEachAppField.
template <class Record, class Visit>
void ForEachSectionField(Record& record, Visit&& visit)
{
    {
        const std::string prefix = "Main.";
        auto fields = [&](auto& Applications, auto& TitleText, auto& TaskManager,
                          auto& BatteryIndicator, auto& BackgroundImagePath, auto& FitToScreen,
                          auto& BarColor, auto& TitleColor, auto& BarBorderColor, auto& BgColor,
                          auto& LabelColor, auto& ShowDate, auto& ShowTime, auto& ShowWiFi) {
        MV_VISIT(Applications);
        MV_VISIT(TitleText);
        MV_VISIT(TaskManager);
        MV_VISIT(BatteryIndicator);
        MV_VISIT(BackgroundImagePath);
        MV_VISIT(FitToScreen);
        MV_VISIT(BarColor);
        MV_VISIT(TitleColor);
        MV_VISIT(BarBorderColor);
        MV_VISIT(BgColor);
        MV_VISIT(LabelColor);
        MV_VISIT(ShowDate);
        MV_VISIT(ShowTime);
        MV_VISIT(ShowWiFi);
        };
        MV_BIND(fields, record.Main, Applications, TitleText, TaskManager, BatteryIndicator,
                BackgroundImagePath, FitToScreen, BarColor, TitleColor, BarBorderColor, BgColor,
                LabelColor, ShowDate, ShowTime, ShowWiFi)
    }
    {
        const std::string prefix = "Keypad.";
        auto& [DisableKeypad, EnabledKeys, Shortcuts] = record.Keypad;
        MV_VISIT(DisableKeypad);
        MV_VISIT(EnabledKeys);
        MV_VISIT(Shortcuts);
    }
    {
        const std::string prefix = "Phone.";
        auto& [Enable, EnableCallButton, EnableHangupButton, ShowSignalStrengthIndicator] =
            record.Phone;
        MV_VISIT(Enable);
        MV_VISIT(EnableCallButton);
        MV_VISIT(EnableHangupButton);
        MV_VISIT(ShowSignalStrengthIndicator);
    }
    {
        const std::string prefix = "Admin.";
        auto fields = [&](auto& AdminCode, auto& BeepOnTap, auto& ShowButtonPressedStateOnTap,
                          auto& ShowUnlockIconOnMainScreen) {
        MV_VISIT(AdminCode);
        MV_VISIT(BeepOnTap);
        MV_VISIT(ShowButtonPressedStateOnTap);
        MV_VISIT(ShowUnlockIconOnMainScreen);
        };
        MV_BIND(fields, record.Admin, AdminCode, BeepOnTap, ShowButtonPressedStateOnTap,
                ShowUnlockIconOnMainScreen)
    }
    {
        const std::string prefix = "Misc.";
        auto& [DisableActiveSync, DisableAutorun, DisableInstallation, ShowTaskbar, EnableTaskbar,
               AskUserToLaunchMarivant, StartupDelayAfterReset] = record.Misc;
        MV_VISIT(DisableActiveSync);
        MV_VISIT(DisableAutorun);
        MV_VISIT(DisableInstallation);
        MV_VISIT(ShowTaskbar);
        MV_VISIT(EnableTaskbar);
        MV_VISIT(AskUserToLaunchMarivant);
        MV_VISIT(StartupDelayAfterReset);
    }
    {
        const std::string prefix = "ToolBox.";
        auto& [VolumeControl, AlignScreen, ShowIconOnMainScreen, NetworkInformation] =
            record.ToolBox;
        MV_VISIT(VolumeControl);
        MV_VISIT(AlignScreen);
        MV_VISIT(ShowIconOnMainScreen);
        MV_VISIT(NetworkInformation);
    }
    {
        const std::string prefix = "Log.";
        auto& [LogFileName, EnableLogging] = record.Log;
        MV_VISIT(LogFileName);
        MV_VISIT(EnableLogging);
    }
}

// The whole record: its state, path and version around the sections, and
// the form of the file it was read from (whether UTF-8). The names of the first two differ between the device's record
// and the project, so each record type binds them itself (ForEachField).
template <class Record, class Visit>
void ForEachRecordField(Record& record, const char* stateName, const char* pathName,
                        Visit&& visit)
{
    const std::string prefix;
    auto& [state, path, Main, Keypad, Phone, Admin, Misc, ToolBox, Log, Version, FileForm] =
        record;
    visit(stateName, state);
    visit(pathName, path);
    ForEachSectionField(record, visit);
    MV_VISIT(Version);
    visit("FileForm.Utf8", FileForm.Utf8);
}

#undef MV_BIND
#undef MV_VISIT

template <class T>
struct IsFieldList : std::false_type {};
template <class T>
struct IsFieldList<std::vector<T>> : std::true_type {};

// The list of applications, the one list whose members have fields.
template <class T>
struct IsAppList : std::false_type {};
template <class T>
struct IsAppList<std::vector<T>>
    : std::bool_constant<std::is_class_v<T> && !std::is_base_of_v<std::string, T>> {};

// Every field of the record and of its first application (when it has one),
// each once, in order: what a test that changes one field at a time walks.
template <class Record, class Visit>
void ForEachFieldOnce(Record& record, Visit&& visit)
{
    ForEachField(record, [&](const std::string& name, auto& value) {
        visit(name, value);
        using Value = std::remove_const_t<std::remove_reference_t<decltype(value)>>;
        if constexpr (IsAppList<Value>::value) {
            if (!value.empty())
                ForEachAppField(value[0], name + "[0].", visit);
        }
    });
}

// Makes the field differ from what it holds: a number 0 or 1, a text "x" or
// "y", a list one member longer.
template <class Field>
void ChangeFieldValue(Field& field)
{
    if constexpr (std::is_array_v<Field>) {
        field[0] = field[0] == 'x' ? 'y' : 'x';
        field[1] = 0;
    } else if constexpr (IsFieldList<Field>::value) {
        using Member = typename Field::value_type;
        if constexpr (std::is_base_of_v<std::string, Member>)
            field.push_back("added");
        else if constexpr (std::is_arithmetic_v<Member>)
            field.push_back(12345);
        else
            field.push_back(Member());
    } else {
        field = field ? 0 : 1;
    }
}

// Changes the field numbered `index` in ForEachFieldOnce's order and names
// it; false when the record has no such field.
template <class Record>
bool ChangeField(Record& record, size_t index, std::string& name)
{
    size_t at = 0;
    bool changed = false;
    ForEachFieldOnce(record, [&](const std::string& field, auto& value) {
        if (at++ != index)
            return;
        ChangeFieldValue(value);
        name = field;
        changed = true;
    });
    return changed;
}
