#include "ClientRules.h"

#include "IntegerText.h"

#include <stdio.h>
#include <string.h>

namespace {

template <typename Ch>
Ch Lower(Ch c)
{
    return c >= Ch('A') && c <= Ch('Z') ? Ch(c - 'A' + 'a') : c;
}

size_t Length16(const wchar16 *text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

void Append16(wchar16 *out, size_t capacity, size_t &used, const char *ascii)
{
    for (; *ascii && used + 1 < capacity; ++ascii)
        out[used++] = wchar16(*ascii);
    out[used] = 0;
}

std::string Ansi(const wchar16 *text)
{
    // Every part comes from a buffer of at most 260 units; a unit becomes
    // at most two bytes in a double-byte code page.
    char buffer[2 * 260 + 1];
    Text16ToAnsi(buffer, text);
    return buffer;
}

}  // namespace

ClientCommand ParseClientCommandLine(const wchar16 *commandLine)
{
    if (!commandLine)
        return CommandNormal;
    if (Text16Equal(commandLine, W16("-r")))
        return CommandReboot;
    if (Text16Equal(commandLine, W16("-startup")))
        return CommandStartup;
    if (Text16Equal(commandLine, W16("-afterinstall")))
        return CommandAfterInstall;
    return CommandNormal;
}

void FormatFileVersion(wchar16 (&text)[64], uint32_t versionMS, uint32_t versionLS)
{
    const uint32_t parts[] = {versionMS >> 16, versionMS & 0xFFFF, versionLS >> 16,
                              versionLS & 0xFFFF};
    size_t used = 0;
    Append16(text, 64, used, "v");
    for (int i = 0; i < 4; ++i) {
        char number[16];
        snprintf(number, sizeof number, i ? ".%u" : "%u", static_cast<unsigned>(parts[i]));
        Append16(text, 64, used, number);
    }
}

bool IsEnabledKey(const KeypadSettings &keypad, uint32_t virtualKey)
{
    for (int32_t key : keypad.EnabledKeys)
        if (static_cast<uint32_t>(key) == virtualKey)
            return true;
    return false;
}

KeyFilter MakeKeyFilter(const DeviceSettings &settings)
{
    KeyFilter filter = {};
    // A key code of 256 or more names no key a hook is called for.
    for (int32_t key : settings.Keypad.EnabledKeys)
        if (key >= 0 && key < 256)
            filter.EnabledKeys[key / 32] |= 1u << (key % 32);
    filter.CallButton = settings.Phone.EnableCallButton != 0;
    filter.HangupButton = settings.Phone.EnableHangupButton != 0;
    return filter;
}

bool KeyFilterPasses(const KeyFilter &filter, uint32_t virtualKey, uint32_t scanCode)
{
    if (virtualKey < 256 && (filter.EnabledKeys[virtualKey / 32] & (1u << (virtualKey % 32))))
        return true;
    const uint32_t backspace = 8;
    return (virtualKey == backspace && scanCode == 0) ||
           (virtualKey == CallKey && filter.CallButton) ||
           (virtualKey == HangupKey && filter.HangupButton);
}

bool TaskbarNeutralisesHotKey(const DeviceSettings &settings, uint32_t virtualKey)
{
    if (virtualKey == CallKey || virtualKey == HangupKey)
        return !settings.Phone.Enable;
    return settings.Keypad.DisableKeypad && !IsEnabledKey(settings.Keypad, virtualKey);
}

int32_t ShortcutKeyCode(const std::string &entry)
{
    size_t start = entry.find_first_not_of(',');
    if (start == std::string::npos)
        return 0;
    return ParseInt32Text(entry.substr(start, entry.find(',', start) - start).c_str());
}

int CountShortcuts(const NarrowTextList &shortcuts, uint32_t virtualKey)
{
    int count = 0;
    for (const std::string &entry : shortcuts)
        count += static_cast<uint32_t>(ShortcutKeyCode(entry)) == virtualKey;
    return count;
}

int TaskbarCornerEdge(int screenWidth)
{
    return 26 * (screenWidth / 240);
}

TaskbarTapZone ClassifyTaskbarTap(int screenWidth, int taskbarTop, int taskbarRight,
                                  int taskbarBottom, int titleWidth, int x, int y)
{
    int edge = TaskbarCornerEdge(screenWidth);
    if (x >= screenWidth - edge && x < screenWidth && y >= 0 && y < edge)
        return TapCorner;
    int stripLeft = edge + titleWidth;
    if (x >= stripLeft && x < taskbarRight && y >= taskbarTop && y < taskbarBottom)
        return TapStrip;
    return TapElsewhere;
}

const wchar16 *PathFileName(const wchar16 *path)
{
    const wchar16 *name = path;
    for (const wchar16 *p = path; *p; ++p)
        if (*p == wchar16('\\'))
            name = p + 1;
    return name;
}

bool Text16EqualNoCase(const wchar16 *a, const wchar16 *b)
{
    for (; *a && *b; ++a, ++b)
        if (Lower(*a) != Lower(*b))
            return false;
    return *a == *b;
}

bool ProcessNameMatchesEntry(const wchar16 *exeName, const wchar16 *entryPath)
{
    const wchar16 *file = PathFileName(entryPath);
    size_t length = Length16(file);
    for (size_t i = length; i > 0; --i) {
        if (file[i - 1] == wchar16('.')) {
            length = i - 1;
            break;
        }
    }
    for (size_t i = 0; i < length; ++i)
        if (!exeName[i] || Lower(exeName[i]) != Lower(file[i]))
            return false;
    return true;
}

int FindApplicationByPath(const std::vector<AppEntry> &applications, const wchar16 *exePath)
{
    for (size_t i = 0; i < applications.size(); ++i)
        if (Text16EqualNoCase(applications[i].Path, exePath))
            return static_cast<int>(i);
    return -1;
}

bool TitleRuleAllows(const AppEntry &entry, const char *title)
{
    bool listed = false;
    for (const std::string &t : entry.Titles)
        listed = listed || t == title;
    if (entry.TitlesAction == 2)
        return listed;
    if (entry.TitlesAction == 1)
        return !listed;
    return true;
}

bool IsSystemWindowIdentity(const wchar16 *className, const wchar16 *title)
{
    if (Text16Equal(className, W16("ConfettiLockScreen")) ||
        Text16Equal(className, W16("CONFETTIPLUS TITLEBARLIST")))
        return true;
    if (!Text16Equal(className, W16("Dialog")))
        return false;
    static const wchar16 *const dialogTitles[] = {W16("Owner Information"), W16("Password"),
                                                  W16(""), W16("Unlock")};
    for (const wchar16 *dialogTitle : dialogTitles)
        if (Text16Equal(title, dialogTitle))
            return true;
    return false;
}

void AddImpliedApplications(DeviceSettings &settings, const wchar16 *desktopPath,
                            bool phoneProgramExists, bool dialUpProgramExists)
{
    std::vector<AppEntry> &apps = settings.Main.Applications;
    AppEntry desktop;
    CopyText16(desktop.Path, desktopPath);
    desktop.AutoStart = 1;
    desktop.HideIcon = 1;
    desktop.BringToFrontOnTap = 1;
    apps.insert(apps.begin(), desktop);
    if (settings.Phone.Enable && phoneProgramExists)
        settings.Main.AddApplication(W16("Phone"), W16("\\windows\\cprog.exe"), W16(""), W16(""),
                                     0, 1, 0, 0, 0, NarrowTextList(), 0);
    if (!settings.Misc.DisableActiveSync && dialUpProgramExists)
        settings.Main.AddApplication(W16("RNAAPP"), W16("\\windows\\rnaapp.exe"), W16(""), W16(""),
                                     0, 1, 0, 0, 0, NarrowTextList(), 0);
}

bool AdminCodeFromPayload(const void *data, uint32_t size, wchar16 *code, size_t capacity)
{
    code[0] = 0;
    if (!data || capacity == 0)
        return false;
    size_t units = size / sizeof(wchar16);
    // The payload may lie anywhere: read it unit by unit.
    const unsigned char *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < units; ++i) {
        wchar16 unit;
        memcpy(&unit, bytes + i * sizeof unit, sizeof unit);
        if (unit == 0) {
            code[i] = 0;
            return true;
        }
        if (i + 1 >= capacity)
            break;
        code[i] = unit;
    }
    code[0] = 0;
    return false;
}

std::string UnauthorizedWindowLine(const wchar16 *path, const wchar16 *title,
                                   const wchar16 *className)
{
    return "[Unauthorized Window] Process: " + Ansi(path) + ", Title: " + Ansi(title) +
           ", ClassName: " + Ansi(className) + "\n";
}
