// The settings file as TinyXML sees it, shared by the device's reader and
// the studio's project file: the file's bytes, the guarded parse and the two
// vocabularies of application keys.
#pragma once

#include "AtomicFile.h"
#include "DeviceSettings.h"
#include "tinyxml.h"

#include <stddef.h>
#include <stdint.h>

#include <string>

enum class WholeFile { Read, Missing, Unreadable };

// The whole file. Missing only when there is no such file; a file that
// exists but cannot be opened or read is Unreadable (also, told to give up,
// one that a replacing move holds at that moment).
WholeFile ReadWholeFile(const char* path, std::string& bytes, WhileHeld held = WhileHeld::Wait);

// TinyXML parses nested elements by recursion, so a deeply nested file
// would overflow the stack: files nested deeper are not parsed at all. Real
// settings files are five levels deep.
const int kMaxSettingsElementDepth = 64;

// The file's bytes as they are handed to TinyXML.
struct SettingsText {
    // The bytes up to the first NUL, line ends normalised as TinyXML's own
    // file loader does (CR LF and a lone CR become LF), followed by NULs
    // enough for the parser's reading (see XmlDepth.h).
    std::string Bytes;
    // UTF-8 when the file began with a UTF-8 byte-order mark, which is not
    // kept in Bytes (its texts are then UTF-8); else the legacy reading of
    // ANSI bytes, taken as they are.
    TiXmlEncoding Encoding;

    const char* Text() const { return Bytes.c_str(); }
};

SettingsText PrepareSettingsText(const char* data, size_t size);

// Parses the text as the device's loader does. False for text that is not a
// well-formed document, empty text included; the document then holds what
// was parsed before the fault. A text nested deeper than the limit is not
// parsed at all.
bool ParseSettingsText(TiXmlDocument& doc, const SettingsText& text);

// Whether the document's first element is one of the settings file's own
// (Meta, Main, PhoneSupport, ...): a program that rewrites the file leaves
// any other document alone.
bool HasSettingsRoot(const TiXmlDocument& doc);

// The form of the file whose text this is, kept for its save.
SettingsFileForm FileFormOf(const SettingsText& text);

// ---- writing the file again in its form ----

// A narrow (ANSI) text of the record as a UTF-8 file writes it: `kept`, the
// file's own text that the record's was read from, while the record's is
// still its ANSI form (and `kept` is well-formed UTF-8), so that characters
// the code page lacks survive; otherwise the record's, converted.
std::string Utf8NarrowText(const std::string& ansi, const std::string& kept);

// Writes the document to the path, replacing the file whole, in the form:
// a UTF-8 file begins with its byte-order mark. False when the write failed.
bool WriteSettingsDocument(const TiXmlDocument& doc, const SettingsFileForm& form,
                           const char* path);

// Attribute names of an application entry in the two key vocabularies; Meta's
// version chooses (0 or absent: the older names). Writers use the current.
struct AppKeys {
    const char* IconPath;
    const char* AutoStart;
    const char* HideIcon;
    const char* Fullscreen;
    const char* LaunchAtResume;
    const char* BringToFrontOnTap;
};
extern const AppKeys kCurrentAppKeys;
const AppKeys& AppKeysForVersion(int32_t version);
