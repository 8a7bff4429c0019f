#include "SettingsDocument.h"

#include "AtomicFile.h"
#include "tinyxml.h"

#include <errno.h>
#include <stdio.h>

namespace {

// Line ends normalised as TinyXML's own file loader does (CR LF and lone CR
// become LF); the text ends at the first NUL.
std::string NormalizedText(const char* data, size_t size)
{
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < size && data[i]; ++i) {
        if (data[i] != '\r') {
            text += data[i];
            continue;
        }
        text += '\n';
        if (i + 1 < size && data[i + 1] == '\n')
            ++i;
    }
    return text;
}

// TinyXML parses nested elements by recursion, so a deeply nested file would
// overflow the stack; real settings files are five levels deep.
const int kMaxElementDepth = 64;

// Whether no element nests deeper than the limit. Comments, declarations and
// quoted attribute values are skipped so that their '<', '>' and '/' do not
// count.
bool NestingWithinLimit(const std::string& text)
{
    int depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '!' || next == '?') {
            const char* close = next == '!' && text.compare(i, 4, "<!--") == 0 ? "-->" : ">";
            i = text.find(close, i + 2);
            if (i == std::string::npos)
                return true; // unterminated: the parser reports it
            continue;
        }
        if (next == '/') {
            --depth;
            ++i;
            continue;
        }
        char quote = 0;
        size_t j = i + 1;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (j >= text.size() || text[j - 1] != '/') {
            if (++depth > kMaxElementDepth)
                return false;
        }
        i = j;
    }
    return true;
}

} // namespace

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

WholeFile ReadWholeFile(const char* path, std::string& bytes)
{
    bytes.clear();
    FILE* file = OpenFileForReading(path);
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

bool ParseSettingsDocument(TiXmlDocument& doc, const char* data, size_t size)
{
    const std::string text = NormalizedText(data, size);
    if (!NestingWithinLimit(text))
        return false;
    // The file declares no encoding and holds ANSI bytes, which the UTF-8
    // reading would reject.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return !doc.Error();
}
