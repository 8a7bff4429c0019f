#include "SettingsDocument.h"

#include "AtomicFile.h"
#include "XmlDepth.h"
#include "text16.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <vector>

const AppKeys kCurrentAppKeys = {"IconPath", "AutoStart", "HideIcon",
                                 "Fullscreen", "LaunchAtResume", "BringToFrontOnTap"};
namespace {
const AppKeys kOlderAppKeys = {"CustomIconPath", "AutoLaunch", "HideInKioskDesktop",
                               "SkipFullscreen", "LaunchAfterWakeup",
                               "TapBringsWindowToForeground"};
}

const AppKeys& AppKeysForVersion(int32_t version)
{
    return version != 0 ? kCurrentAppKeys : kOlderAppKeys;
}

WholeFile ReadWholeFile(const char* path, std::string& bytes, WhileHeld held)
{
    bytes.clear();
    FILE* file = OpenFileForReading(path, held);
    if (!file)
        return errno == ENOENT ? WholeFile::Missing : WholeFile::Unreadable;
    char chunk[16384];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    bool ok = !ferror(file);
    fclose(file);
    return ok ? WholeFile::Read : WholeFile::Unreadable;
}

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";
const size_t kByteOrderMarkSize = 3;

// The UTF-8 reading steps over a character's bytes by its lead byte, up to
// three past a terminator; these stop it on a NUL still.
const size_t kPaddingNuls = 3;

} // namespace

SettingsText PrepareSettingsText(const char* data, size_t size)
{
    SettingsText text;
    text.Encoding = TIXML_ENCODING_LEGACY;
    const char* next = data;
    const char* end = data + size;
    if (size >= kByteOrderMarkSize && memcmp(data, kByteOrderMark, kByteOrderMarkSize) == 0) {
        text.Encoding = TIXML_ENCODING_UTF8;
        next += kByteOrderMarkSize;
    }
    // The text ends at the first NUL, as a file loaded by TinyXML does.
    if (const void* nul = memchr(next, 0, end - next))
        end = static_cast<const char*>(nul);
    text.Bytes.reserve(end - next + kPaddingNuls);
    while (const void* found = memchr(next, '\r', end - next)) {
        const char* cr = static_cast<const char*>(found);
        text.Bytes.append(next, cr);
        text.Bytes += '\n';
        next = cr + 1 < end && cr[1] == '\n' ? cr + 2 : cr + 1;
    }
    text.Bytes.append(next, end);
    text.Bytes.append(kPaddingNuls, '\0');
    return text;
}

bool ParseSettingsText(TiXmlDocument& doc, const SettingsText& text)
{
    if (ParsedElementDepth(text.Text(), text.Encoding, kMaxSettingsElementDepth) >
        kMaxSettingsElementDepth)
        return false;
    doc.Parse(text.Text(), nullptr, text.Encoding);
    return !doc.Error();
}

bool HasSettingsRoot(const TiXmlDocument& doc)
{
    static const char* const kSections[] = {"Meta",    "Main",     "PhoneSupport", "ToolBox",
                                            "AdminInfo", "MiscInfo", "LogInfo",     "KeypadInfo"};
    const TiXmlElement* first = doc.FirstChildElement();
    if (!first)
        return false;
    for (const char* section : kSections)
        if (strcmp(first->Value(), section) == 0)
            return true;
    return false;
}

SettingsFileForm FileFormOf(const SettingsText& text)
{
    SettingsFileForm form;
    form.Utf8 = text.Encoding == TIXML_ENCODING_UTF8;
    return form;
}

namespace {

// Bytes that are UTF-8 throughout: TinyXML copies any bytes it was given,
// and reads a broken sequence back differently from how it printed it.
bool IsWellFormedUtf8(const char* text)
{
    const size_t bytes = strlen(text);
    std::vector<wchar16> wide(bytes + 1);
    Utf8ToText16(wide.data(), wide.size(), text);
    return Text16ToUtf8(wide.data()) == text;
}

} // namespace

std::string Utf8NarrowText(const std::string& ansi, const std::string& kept)
{
    if (!kept.empty() && Utf8ToAnsi(kept.c_str()) == ansi && IsWellFormedUtf8(kept.c_str()))
        return kept;
    return AnsiToUtf8(ansi.c_str());
}

bool WriteSettingsDocument(const TiXmlDocument& doc, const SettingsFileForm& form,
                           const char* path)
{
    TiXmlPrinter printer;
    doc.Accept(&printer);
    if (!form.Utf8)
        return WriteFileAtomically(path, printer.CStr(), printer.Size());
    const std::string bytes = kByteOrderMark + std::string(printer.CStr(), printer.Size());
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}
