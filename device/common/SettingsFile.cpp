#include "SettingsFile.h"

#include "IntegerText.h"
#include "SettingsDocument.h"
#include "tinyxml.h"

#include <string>

namespace {

// An ANSI text is written through one 256-byte buffer: at most 255 bytes.
const size_t kWrittenTextBytes = 256;

// ---- reading ----

// A present attribute converts by the integer rule; an absent one reads 0.
int32_t IntAttribute(const TiXmlElement* element, const char* name)
{
    return ParseInt32Text(element->Attribute(name));
}

ColorRef ColorAttribute(const TiXmlElement* element, const char* name)
{
    return static_cast<ColorRef>(IntAttribute(element, name));
}

// The texts of a file that begins with a byte-order mark are UTF-8, of any
// other file ANSI; the record holds UTF-16 fields and ANSI narrow texts.
class TextReading {
public:
    explicit TextReading(TiXmlEncoding encoding) : utf8_(encoding == TIXML_ENCODING_UTF8) {}

    // An absent text attribute leaves the field empty; a long one is cut.
    template <size_t N>
    void Field(const TiXmlElement* element, const char* name, wchar16 (&field)[N]) const
    {
        const char* text = element->Attribute(name);
        if (utf8_)
            Utf8ToText16(field, text);
        else
            AnsiToText16(field, text);
    }

    // A UTF-8 text keeps the file's own form with it, for a save.
    NarrowText Narrow(const char* text) const
    {
        return utf8_ ? NarrowText(Utf8ToAnsi(text), text) : NarrowText(text);
    }

private:
    bool utf8_;
};

// Children of a list element count whatever their name.
template <typename Visit>
void ForEachChild(const TiXmlElement* parent, Visit visit)
{
    for (const TiXmlElement* child = parent->FirstChildElement(); child;
         child = child->NextSiblingElement())
        visit(child);
}

// Fills an entry in place: an entry is large (four paths), and copying each
// into the list cost more than parsing the file.
void ReadApplication(const TiXmlElement* element, const AppKeys& keys, const TextReading& texts,
                     AppEntry& entry)
{
    texts.Field(element, "Name", entry.Name);
    texts.Field(element, "Path", entry.Path);
    texts.Field(element, "Parameters", entry.Parameters);
    texts.Field(element, keys.IconPath, entry.IconPath);
    entry.AutoStart = IntAttribute(element, keys.AutoStart);
    entry.HideIcon = IntAttribute(element, keys.HideIcon);
    entry.Fullscreen = IntAttribute(element, keys.Fullscreen);
    entry.LaunchAtResume = IntAttribute(element, keys.LaunchAtResume);
    entry.BringToFrontOnTap = IntAttribute(element, keys.BringToFrontOnTap);
    if (const TiXmlElement* titles = element->FirstChildElement("TitlesHandling")) {
        entry.TitlesAction = IntAttribute(titles, "Action");
        ForEachChild(titles, [&](const TiXmlElement* title) {
            if (const char* text = title->Attribute("Text"))
                entry.Titles.push_back(texts.Narrow(text));
        });
    }
}

void ReadShow(const TiXmlElement* main, const char* name, int32_t& field)
{
    if (const TiXmlElement* element = main->FirstChildElement(name))
        field = IntAttribute(element, "Show");
}

void ReadMain(const TiXmlElement* element, MainSettings& main, const AppKeys& keys,
              const TextReading& texts)
{
    if (const TiXmlElement* apps = element->FirstChildElement("Applications")) {
        size_t count = 0;
        ForEachChild(apps, [&](const TiXmlElement*) { ++count; });
        main.Applications.reserve(count);
        ForEachChild(apps, [&](const TiXmlElement* app) {
            main.Applications.emplace_back();
            ReadApplication(app, keys, texts, main.Applications.back());
        });
    }
    if (const TiXmlElement* image = element->FirstChildElement("BackgroundImage")) {
        texts.Field(image, "Path", main.BackgroundImagePath);
        main.FitToScreen = IntAttribute(image, "FitToScreen");
        main.BgColor = ColorAttribute(image, "bgcolor");
        main.LabelColor = ColorAttribute(image, "color");
    }
    if (const TiXmlElement* title = element->FirstChildElement("Title")) {
        texts.Field(title, "Text", main.TitleText);
        main.TitleColor = ColorAttribute(title, "color");
    }
    if (const TiXmlElement* bar = element->FirstChildElement("Bar")) {
        main.BarColor = ColorAttribute(bar, "color");
        // The one attribute whose absence keeps the default.
        if (bar->Attribute("bordercolor"))
            main.BarBorderColor = ColorAttribute(bar, "bordercolor");
    }
    ReadShow(element, "TaskManager", main.TaskManager);
    ReadShow(element, "BatteryIndicator", main.BatteryIndicator);
    ReadShow(element, "Date", main.ShowDate);
    ReadShow(element, "Time", main.ShowTime);
    ReadShow(element, "WiFiSignalStatus", main.ShowWiFi);
}

void ReadPhone(const TiXmlElement* element, PhoneSettings& phone)
{
    phone.Enable = IntAttribute(element, "Enable");
    phone.EnableCallButton = IntAttribute(element, "EnableCallButton");
    phone.EnableHangupButton = IntAttribute(element, "EnableHangupButton");
    phone.ShowSignalStrengthIndicator = IntAttribute(element, "ShowSignalStrengthIndicator");
}

void ReadToolBox(const TiXmlElement* element, ToolBoxSettings& toolBox)
{
    toolBox.VolumeControl = IntAttribute(element, "VolumeControl");
    toolBox.AlignScreen = IntAttribute(element, "AlignScreen");
    toolBox.NetworkInformation = IntAttribute(element, "NetworkInformation");
    toolBox.ShowIconOnMainScreen = IntAttribute(element, "ShowIconOnMainScreen");
}

void ReadAdmin(const TiXmlElement* element, AdminSettings& admin, const TextReading& texts)
{
    texts.Field(element, "AdminCode", admin.AdminCode);
    admin.BeepOnTap = IntAttribute(element, "BeepOnTap");
    admin.ShowButtonPressedStateOnTap = IntAttribute(element, "ShowButtonPressedStateOnTap");
    admin.ShowUnlockIconOnMainScreen = IntAttribute(element, "ShowUnlockIconOnMainScreen");
}

void ReadMisc(const TiXmlElement* element, MiscSettings& misc)
{
    misc.DisableActiveSync = IntAttribute(element, "DisableActiveSync");
    misc.DisableAutorun = IntAttribute(element, "DisableAutorun");
    misc.DisableInstallation = IntAttribute(element, "DisableInstallation");
    misc.ShowTaskbar = IntAttribute(element, "ShowTaskbar");
    misc.EnableTaskbar = IntAttribute(element, "EnableTaskbar");
    misc.AskUserToLaunchMarivant = IntAttribute(element, "AskUserToLaunchMarivant");
    misc.StartupDelayAfterReset = IntAttribute(element, "StartupDelayAfterReset");
}

void ReadKeypad(const TiXmlElement* element, KeypadSettings& keypad, const TextReading& texts)
{
    keypad.DisableKeypad = IntAttribute(element, "DisableKeypad");
    if (const TiXmlElement* keys = element->FirstChildElement("EnabledKeys"))
        ForEachChild(keys, [&](const TiXmlElement* key) {
            keypad.EnabledKeys.push_back(IntAttribute(key, "VKCode"));
        });
    if (const TiXmlElement* shortcuts = element->FirstChildElement("Shortcuts"))
        ForEachChild(shortcuts, [&](const TiXmlElement* shortcut) {
            if (const char* value = shortcut->Attribute("value"))
                keypad.Shortcuts.push_back(texts.Narrow(value));
        });
}

void ReadDocument(const TiXmlDocument& doc, DeviceSettings& settings, const TextReading& texts)
{
    if (const TiXmlElement* meta = doc.FirstChildElement("Meta"))
        settings.Version = IntAttribute(meta, "version");
    const AppKeys& keys = AppKeysForVersion(settings.Version);
    if (const TiXmlElement* main = doc.FirstChildElement("Main"))
        ReadMain(main, settings.Main, keys, texts);
    if (const TiXmlElement* phone = doc.FirstChildElement("PhoneSupport"))
        ReadPhone(phone, settings.Phone);
    if (const TiXmlElement* toolBox = doc.FirstChildElement("ToolBox"))
        ReadToolBox(toolBox, settings.ToolBox);
    if (const TiXmlElement* admin = doc.FirstChildElement("AdminInfo"))
        ReadAdmin(admin, settings.Admin, texts);
    if (const TiXmlElement* misc = doc.FirstChildElement("MiscInfo"))
        ReadMisc(misc, settings.Misc);
    if (const TiXmlElement* log = doc.FirstChildElement("LogInfo"))
        settings.Log.EnableLogging = IntAttribute(log, "EnableLogging");
    if (const TiXmlElement* keypad = doc.FirstChildElement("KeypadInfo"))
        ReadKeypad(keypad, settings.Keypad, texts);
}

// ---- writing ----

TiXmlElement* AddElement(TiXmlNode* parent, const char* name)
{
    TiXmlElement* element = new TiXmlElement(name);
    parent->LinkEndChild(element);
    return element;
}

void SetIntAttribute(TiXmlElement* element, const char* name, int32_t value)
{
    element->SetAttribute(name, static_cast<int>(value));
}

// Texts are written in the form of the file the record was read from. In
// ANSI each goes through one 256-byte buffer, so it holds at most 255 bytes;
// in UTF-8 each is written whole, and a narrow text as the file held it
// unless it was changed since.
class TextWriting {
public:
    explicit TextWriting(const SettingsFileForm& form) : utf8_(form.Utf8) {}

    void Field(TiXmlElement* element, const char* name, const wchar16* text) const
    {
        if (utf8_) {
            element->SetAttribute(name, Text16ToUtf8(text).c_str());
            return;
        }
        char bytes[kWrittenTextBytes];
        Text16ToAnsi(bytes, text);
        element->SetAttribute(name, bytes);
    }

    void Narrow(TiXmlElement* element, const char* name, const NarrowText& text) const
    {
        if (utf8_) {
            element->SetAttribute(name, Utf8NarrowText(text, text.Utf8).c_str());
            return;
        }
        char bytes[kWrittenTextBytes];
        CopyAnsi(bytes, sizeof bytes, text.c_str());
        element->SetAttribute(name, bytes);
    }

private:
    bool utf8_;
};

void WriteNarrowList(TiXmlElement* list, const char* itemName, const char* attribute,
                     const NarrowTextList& texts, const TextWriting& writing)
{
    for (const NarrowText& text : texts)
        writing.Narrow(AddElement(list, itemName), attribute, text);
}

void WriteApplication(TiXmlElement* apps, const AppEntry& entry, const TextWriting& texts)
{
    TiXmlElement* app = AddElement(apps, "Application");
    texts.Field(app, "Name", entry.Name);
    texts.Field(app, "Path", entry.Path);
    texts.Field(app, "Parameters", entry.Parameters);
    texts.Field(app, kCurrentAppKeys.IconPath, entry.IconPath);
    SetIntAttribute(app, kCurrentAppKeys.AutoStart, entry.AutoStart);
    SetIntAttribute(app, kCurrentAppKeys.HideIcon, entry.HideIcon);
    SetIntAttribute(app, kCurrentAppKeys.Fullscreen, entry.Fullscreen);
    SetIntAttribute(app, kCurrentAppKeys.LaunchAtResume, entry.LaunchAtResume);
    SetIntAttribute(app, kCurrentAppKeys.BringToFrontOnTap, entry.BringToFrontOnTap);
    TiXmlElement* titles = AddElement(app, "TitlesHandling");
    SetIntAttribute(titles, "Action", entry.TitlesAction);
    WriteNarrowList(titles, "Title", "Text", entry.Titles, texts);
}

void WriteMain(TiXmlDocument& doc, const MainSettings& main, const TextWriting& texts)
{
    TiXmlElement* element = AddElement(&doc, "Main");
    TiXmlElement* apps = AddElement(element, "Applications");
    for (const AppEntry& entry : main.Applications)
        WriteApplication(apps, entry, texts);

    TiXmlElement* title = AddElement(element, "Title");
    texts.Field(title, "Text", main.TitleText);
    SetIntAttribute(title, "color", main.TitleColor);

    TiXmlElement* bar = AddElement(element, "Bar");
    SetIntAttribute(bar, "color", main.BarColor);
    SetIntAttribute(bar, "bordercolor", main.BarBorderColor);

    TiXmlElement* image = AddElement(element, "BackgroundImage");
    texts.Field(image, "Path", main.BackgroundImagePath);
    SetIntAttribute(image, "FitToScreen", main.FitToScreen);
    SetIntAttribute(image, "bgcolor", main.BgColor);
    SetIntAttribute(image, "color", main.LabelColor);

    SetIntAttribute(AddElement(element, "TaskManager"), "Show", main.TaskManager);
    SetIntAttribute(AddElement(element, "BatteryIndicator"), "Show", main.BatteryIndicator);
    SetIntAttribute(AddElement(element, "Date"), "Show", main.ShowDate);
    SetIntAttribute(AddElement(element, "Time"), "Show", main.ShowTime);
    SetIntAttribute(AddElement(element, "WiFiSignalStatus"), "Show", main.ShowWiFi);
}

void WriteDocument(TiXmlDocument& doc, const DeviceSettings& settings)
{
    const TextWriting texts(settings.FileForm);
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    SetIntAttribute(AddElement(&doc, "Meta"), "version", 1);
    WriteMain(doc, settings.Main, texts);

    TiXmlElement* phone = AddElement(&doc, "PhoneSupport");
    SetIntAttribute(phone, "Enable", settings.Phone.Enable);
    SetIntAttribute(phone, "EnableCallButton", settings.Phone.EnableCallButton);
    SetIntAttribute(phone, "EnableHangupButton", settings.Phone.EnableHangupButton);
    SetIntAttribute(phone, "ShowSignalStrengthIndicator",
                    settings.Phone.ShowSignalStrengthIndicator);

    TiXmlElement* toolBox = AddElement(&doc, "ToolBox");
    SetIntAttribute(toolBox, "VolumeControl", settings.ToolBox.VolumeControl);
    SetIntAttribute(toolBox, "NetworkInformation", settings.ToolBox.NetworkInformation);
    SetIntAttribute(toolBox, "AlignScreen", settings.ToolBox.AlignScreen);
    SetIntAttribute(toolBox, "ShowIconOnMainScreen", settings.ToolBox.ShowIconOnMainScreen);

    TiXmlElement* admin = AddElement(&doc, "AdminInfo");
    texts.Field(admin, "AdminCode", settings.Admin.AdminCode);
    SetIntAttribute(admin, "BeepOnTap", settings.Admin.BeepOnTap);
    SetIntAttribute(admin, "ShowButtonPressedStateOnTap",
                    settings.Admin.ShowButtonPressedStateOnTap);
    SetIntAttribute(admin, "ShowUnlockIconOnMainScreen",
                    settings.Admin.ShowUnlockIconOnMainScreen);

    TiXmlElement* misc = AddElement(&doc, "MiscInfo");
    SetIntAttribute(misc, "DisableActiveSync", settings.Misc.DisableActiveSync);
    SetIntAttribute(misc, "DisableAutorun", settings.Misc.DisableAutorun);
    SetIntAttribute(misc, "DisableInstallation", settings.Misc.DisableInstallation);
    SetIntAttribute(misc, "ShowTaskbar", settings.Misc.ShowTaskbar);
    SetIntAttribute(misc, "EnableTaskbar", settings.Misc.EnableTaskbar);
    SetIntAttribute(misc, "AskUserToLaunchMarivant", settings.Misc.AskUserToLaunchMarivant);
    SetIntAttribute(misc, "StartupDelayAfterReset", settings.Misc.StartupDelayAfterReset);

    SetIntAttribute(AddElement(&doc, "LogInfo"), "EnableLogging", settings.Log.EnableLogging);

    TiXmlElement* keypad = AddElement(&doc, "KeypadInfo");
    SetIntAttribute(keypad, "DisableKeypad", settings.Keypad.DisableKeypad);
    TiXmlElement* keys = AddElement(keypad, "EnabledKeys");
    for (int32_t key : settings.Keypad.EnabledKeys)
        SetIntAttribute(AddElement(keys, "Key"), "VKCode", key);
    WriteNarrowList(AddElement(keypad, "Shortcuts"), "shortcutitem", "value",
                    settings.Keypad.Shortcuts, texts);
}

// Parses the file's bytes into the record from its defaults; `settingsRoot`
// tells whether the document is a settings file at all.
int32_t ParseInto(DeviceSettings& settings, const char* data, size_t size, bool& settingsRoot)
{
    SetSettingsDefaults(settings);
    const SettingsText text = PrepareSettingsText(data, size);
    TiXmlDocument doc;
    settingsRoot = false;
    if (!ParseSettingsText(doc, text))
        return -1;
    settingsRoot = HasSettingsRoot(doc);
    ReadDocument(doc, settings, TextReading(text.Encoding));
    settings.FileForm = FileFormOf(text);
    settings.State = 1;
    return 0;
}

} // namespace

int32_t ParseSettingsXml(DeviceSettings& settings, const char* data, size_t size)
{
    bool settingsRoot;
    return ParseInto(settings, data, size, settingsRoot);
}

int32_t LoadSettingsXml(DeviceSettings& settings, const char* path)
{
    SetSettingsDefaults(settings);
    std::string bytes;
    bool settingsRoot;
    if (!path || ReadWholeFile(path, bytes) != WholeFile::Read ||
        ParseInto(settings, bytes.data(), bytes.size(), settingsRoot) != 0)
        return -1;
    AnsiToText16(settings.FilePath, path);
    return 0;
}

int32_t LoadSettingsXmlToRewrite(DeviceSettings& settings, const char* path)
{
    SetSettingsDefaults(settings);
    std::string bytes;
    bool settingsRoot = false;
    switch (path ? ReadWholeFile(path, bytes) : WholeFile::Unreadable) {
    case WholeFile::Missing:
        return 1;
    case WholeFile::Unreadable:
        return -1;
    case WholeFile::Read:
        break;
    }
    if (ParseInto(settings, bytes.data(), bytes.size(), settingsRoot) != 0 || !settingsRoot) {
        SetSettingsDefaults(settings);
        return -1;
    }
    AnsiToText16(settings.FilePath, path);
    return 0;
}

int32_t SaveSettingsXml(DeviceSettings& settings, const char* path)
{
    if (!path || !path[0])
        return -1;
    TiXmlDocument doc;
    WriteDocument(doc, settings);
    if (!WriteSettingsDocument(doc, settings.FileForm, path))
        return -1;
    settings.State = 2;
    return 0;
}

int32_t SaveSettingsXmlToStoredPath(DeviceSettings& settings)
{
    char path[260] = {};
    Text16ToAnsi(path, settings.FilePath);
    return SaveSettingsXml(settings, path);
}
