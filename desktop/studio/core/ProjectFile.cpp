#include "ProjectFile.h"

#include "ProjectPathText.h"

#include <AdminCode.h>
#include <IntegerText.h>
#include <SettingsDocument.h>
#include <text16.h>
#include <tinyxml.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>

namespace {

// One description of the document (VisitDocument below) serves both
// directions: with a reader it fills the record from the elements that the
// file has, with a writer it builds every element from the record. Texts
// are the record's ANSI texts, written as they are; a file that begins with
// a byte-order mark holds UTF-8 texts, converted when read and written back
// in UTF-8, each as the file held it (kept beside its field, see NarrowText)
// unless it was changed. A text longer than its field is cut at the field's
// end when read.

class ElementReader {
public:
    ElementReader(const TiXmlNode* node, const AppKeys& keys, bool utf8)
        : m_node(node), m_keys(keys), m_utf8(utf8)
    {
    }

    const AppKeys& Keys() const { return m_keys; }
    ElementReader ForVersion(int32_t version) const
    {
        return ElementReader(m_node, AppKeysForVersion(version), m_utf8);
    }

    template <size_t N>
    void Text(const char* name, char (&field)[N], std::string& kept) const
    {
        const char* text = Attribute(name);
        CopyAnsi(field, N, Ansi(text).c_str());
        kept = m_utf8 && text ? text : "";
    }
    void Int(const char* name, int32_t& field) const { field = ParseInt32Text(Attribute(name)); }
    void Color(const char* name, ColorRef& field) const
    {
        field = static_cast<ColorRef>(ParseInt32Text(Attribute(name)));
    }
    // The one attribute whose absence keeps the default.
    void ColorIfPresent(const char* name, ColorRef& field) const
    {
        if (Attribute(name))
            Color(name, field);
    }
    void Version(int32_t& version) const { Int("version", version); }

    // The first child of that name, when there is one.
    template <typename Visit>
    void Child(const char* name, Visit visit) const
    {
        if (const TiXmlElement* child = m_node->FirstChildElement(name))
            visit(ElementReader(child, m_keys, m_utf8));
    }
    // Every child element, whatever its name, read into a new item.
    template <typename Item, typename Visit>
    void Items(const char*, std::vector<Item>& items, Visit visit) const
    {
        ForEachChild([&](const ElementReader& child) {
            Item item;
            visit(child, item);
            items.push_back(item);
        });
    }
    // A child without the attribute adds no text.
    void TextItems(const char*, const char* attribute, NarrowTextList& texts) const
    {
        ForEachChild([&](const ElementReader& child) {
            if (const char* text = child.Attribute(attribute))
                texts.push_back(m_utf8 ? NarrowText(Ansi(text), text) : NarrowText(text));
        });
    }
    // A child without the attribute adds 0, as an absent integer reads.
    void IntItems(const char*, const char* attribute, std::vector<int32_t>& values) const
    {
        ForEachChild([&](const ElementReader& child) {
            values.push_back(ParseInt32Text(child.Attribute(attribute)));
        });
    }

private:
    const char* Attribute(const char* name) const
    {
        const TiXmlElement* element = m_node->ToElement();
        return element ? element->Attribute(name) : nullptr;
    }
    // An absent text is empty.
    std::string Ansi(const char* text) const
    {
        return m_utf8 ? Utf8ToAnsi(text) : std::string(text ? text : "");
    }
    template <typename Visit>
    void ForEachChild(Visit visit) const
    {
        for (const TiXmlElement* child = m_node->FirstChildElement(); child;
             child = child->NextSiblingElement())
            visit(ElementReader(child, m_keys, m_utf8));
    }

    const TiXmlNode* m_node;
    const AppKeys& m_keys;
    bool m_utf8;
};

class ElementWriter {
public:
    ElementWriter(TiXmlNode* node, bool utf8) : m_node(node), m_utf8(utf8) {}

    const AppKeys& Keys() const { return kCurrentAppKeys; }
    ElementWriter ForVersion(int32_t) const { return *this; }

    void Text(const char* name, const char* field, const std::string& kept) const
    {
        if (m_utf8)
            Element()->SetAttribute(name, Utf8NarrowText(field, kept).c_str());
        else
            Element()->SetAttribute(name, field);
    }
    void Int(const char* name, int32_t field) const
    {
        Element()->SetAttribute(name, static_cast<int>(field));
    }
    void Color(const char* name, ColorRef field) const
    {
        Int(name, static_cast<int32_t>(field));
    }
    void ColorIfPresent(const char* name, ColorRef field) const { Color(name, field); }
    void Version(int32_t) const { Int("version", 1); }

    template <typename Visit>
    void Child(const char* name, Visit visit) const
    {
        visit(Into(Add(name)));
    }
    template <typename Item, typename Visit>
    void Items(const char* itemName, const std::vector<Item>& items, Visit visit) const
    {
        for (const Item& item : items)
            visit(Into(Add(itemName)), item);
    }
    void TextItems(const char* itemName, const char* attribute, const NarrowTextList& texts) const
    {
        for (const NarrowText& text : texts)
            Into(Add(itemName)).Text(attribute, text.c_str(), text.Utf8);
    }
    void IntItems(const char* itemName, const char* attribute,
                  const std::vector<int32_t>& values) const
    {
        for (int32_t value : values)
            Into(Add(itemName)).Int(attribute, value);
    }

private:
    TiXmlElement* Element() const { return m_node->ToElement(); }
    TiXmlElement* Add(const char* name) const
    {
        TiXmlElement* element = new TiXmlElement(name);
        m_node->LinkEndChild(element);
        return element;
    }
    ElementWriter Into(TiXmlNode* node) const { return ElementWriter(node, m_utf8); }

    TiXmlNode* m_node;
    bool m_utf8;
};

// Sections are visited as Section& with a reader and as const Section& with
// a writer, so each takes its section's type as a parameter.

template <typename Io, typename App>
void VisitApplication(const Io& io, App& app)
{
    const AppKeys& keys = io.Keys();
    io.Text("Name", app.Name, app.Utf8.Name);
    io.Text("Path", app.Path, app.Utf8.Path);
    io.Text("Parameters", app.Parameters, app.Utf8.Parameters);
    io.Text(keys.IconPath, app.IconPath, app.Utf8.IconPath);
    io.Int(keys.AutoStart, app.AutoStart);
    io.Int(keys.HideIcon, app.HideIcon);
    io.Int(keys.Fullscreen, app.Fullscreen);
    io.Int(keys.LaunchAtResume, app.LaunchAtResume);
    io.Int(keys.BringToFrontOnTap, app.BringToFrontOnTap);
    io.Child("TitlesHandling", [&](const Io& titles) {
        titles.Int("Action", app.TitlesAction);
        titles.TextItems("Title", "Text", app.Titles);
    });
}

template <typename Io, typename Main>
void VisitMain(const Io& io, Main& main)
{
    io.Child("Applications", [&](const Io& apps) {
        apps.Items("Application", main.Applications,
                   [](const Io& app, auto& entry) { VisitApplication(app, entry); });
    });
    io.Child("Title", [&](const Io& title) {
        title.Text("Text", main.TitleText, main.Utf8.TitleText);
        title.Color("color", main.TitleColor);
    });
    io.Child("Bar", [&](const Io& bar) {
        bar.Color("color", main.BarColor);
        bar.ColorIfPresent("bordercolor", main.BarBorderColor);
    });
    io.Child("BackgroundImage", [&](const Io& image) {
        image.Text("Path", main.BackgroundImagePath, main.Utf8.BackgroundImagePath);
        image.Int("FitToScreen", main.FitToScreen);
        image.Color("bgcolor", main.BgColor);
        image.Color("color", main.LabelColor);
    });
    auto show = [&](const char* name, auto& field) {
        io.Child(name, [&](const Io& element) { element.Int("Show", field); });
    };
    show("TaskManager", main.TaskManager);
    show("BatteryIndicator", main.BatteryIndicator);
    show("Date", main.ShowDate);
    show("Time", main.ShowTime);
    show("WiFiSignalStatus", main.ShowWiFi);
}

template <typename Io, typename Project>
void VisitDocument(const Io& document, Project& p)
{
    document.Child("Meta", [&](const Io& meta) { meta.Version(p.Version); });
    // Meta's version chooses the application keys of what follows as read;
    // a save writes the current keys.
    const Io io = document.ForVersion(p.Version);
    io.Child("Main", [&](const Io& main) { VisitMain(main, p.Main); });
    io.Child("PhoneSupport", [&](const Io& phone) {
        phone.Int("Enable", p.Phone.Enable);
        phone.Int("EnableCallButton", p.Phone.EnableCallButton);
        phone.Int("EnableHangupButton", p.Phone.EnableHangupButton);
        phone.Int("ShowSignalStrengthIndicator", p.Phone.ShowSignalStrengthIndicator);
    });
    io.Child("ToolBox", [&](const Io& toolBox) {
        toolBox.Int("VolumeControl", p.ToolBox.VolumeControl);
        toolBox.Int("NetworkInformation", p.ToolBox.NetworkInformation);
        toolBox.Int("AlignScreen", p.ToolBox.AlignScreen);
        toolBox.Int("ShowIconOnMainScreen", p.ToolBox.ShowIconOnMainScreen);
    });
    io.Child("AdminInfo", [&](const Io& admin) {
        admin.Text("AdminCode", p.Admin.AdminCode, p.Admin.Utf8.AdminCode);
        admin.Int("BeepOnTap", p.Admin.BeepOnTap);
        admin.Int("ShowButtonPressedStateOnTap", p.Admin.ShowButtonPressedStateOnTap);
        admin.Int("ShowUnlockIconOnMainScreen", p.Admin.ShowUnlockIconOnMainScreen);
    });
    io.Child("MiscInfo", [&](const Io& misc) {
        misc.Int("DisableActiveSync", p.Misc.DisableActiveSync);
        misc.Int("DisableAutorun", p.Misc.DisableAutorun);
        misc.Int("DisableInstallation", p.Misc.DisableInstallation);
        misc.Int("ShowTaskbar", p.Misc.ShowTaskbar);
        misc.Int("EnableTaskbar", p.Misc.EnableTaskbar);
        misc.Int("AskUserToLaunchMarivant", p.Misc.AskUserToLaunchMarivant);
        misc.Int("StartupDelayAfterReset", p.Misc.StartupDelayAfterReset);
    });
    io.Child("LogInfo", [&](const Io& log) { log.Int("EnableLogging", p.Log.EnableLogging); });
    io.Child("KeypadInfo", [&](const Io& keypad) {
        keypad.Int("DisableKeypad", p.Keypad.DisableKeypad);
        keypad.Child("EnabledKeys", [&](const Io& keys) {
            keys.IntItems("Key", "VKCode", p.Keypad.EnabledKeys);
        });
        keypad.Child("Shortcuts", [&](const Io& shortcuts) {
            shortcuts.TextItems("shortcutitem", "value", p.Keypad.Shortcuts);
        });
    });
}

bool FolderExists(const std::string& folder)
{
    struct stat status;
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

int32_t ParseProjectXml(CProjectSettings& project, const char* data, size_t size)
{
    project.ResetToDefaults();
    TiXmlDocument doc;
    const SettingsText text = PrepareSettingsText(data, size);
    const bool wellFormed = ParseSettingsText(doc, text);
    VisitDocument(ElementReader(&doc, kCurrentAppKeys, text.Encoding == TIXML_ENCODING_UTF8),
                  project);
    project.FileForm = FileFormOf(text);
    // Well-formed XML of another kind (a program's .config) is no project:
    // saving the record over it would lose the file.
    return wellFormed && HasSettingsRoot(doc) ? 0 : -1;
}

int32_t CProjectSettings::LoadFromFile(const char* path)
{
    ResetToDefaults();
    std::string bytes;
    int32_t result = 0;
    switch (ReadWholeFile(path, bytes)) {
    case WholeFile::Read:
        result = ParseProjectXml(*this, bytes.data(), bytes.size());
        break;
    case WholeFile::Missing:
        // A new project at that path, unless its folder is gone too (a
        // drive or share not connected): that one is not to be replaced.
        if (!FolderExists(FolderOfPath(path)))
            result = -1;
        break;
    case WholeFile::Unreadable:
        result = -1;
        break;
    }
    ProjectOpen = 1;
    CopyAnsi(ProjectPath, sizeof ProjectPath, path);
    return result;
}

int32_t CProjectSettings::SaveToFile(const char* path)
{
    if (!path || !path[0])
        return -1;
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    VisitDocument(ElementWriter(&doc, FileForm.Utf8),
                  static_cast<const CProjectSettings&>(*this));
    if (!WriteSettingsDocument(doc, FileForm, path))
        return -1;
    ProjectOpen = 2;
    return 0;
}

int32_t SaveDeviceSettingsFile(CProjectSettings& project, const char* path)
{
    char plain[sizeof project.Admin.AdminCode];
    CopyAnsi(plain, sizeof plain, project.Admin.AdminCode);
    // The hash has at most 31 bits: its "%d" text has no sign.
    snprintf(project.Admin.AdminCode, sizeof project.Admin.AdminCode, "%d",
             static_cast<int>(HashString(plain)));
    const int32_t result = project.SaveToFile(path);
    CopyAnsi(project.Admin.AdminCode, sizeof project.Admin.AdminCode, plain);
    return result;
}
