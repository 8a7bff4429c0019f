// The settings file as TinyXML sees it, shared by the device's reader and
// the studio's project file: the file's bytes, the guarded parse and the two
// vocabularies of application keys.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

class TiXmlDocument;

enum class WholeFile { Read, Missing, Unreadable };

// The whole file. Missing only when there is no such file; a file that
// exists but cannot be opened or read is Unreadable.
WholeFile ReadWholeFile(const char* path, std::string& bytes);

// Parses the file's bytes (the text ends at the first NUL) as the device's
// loader does: line ends normalised, the ANSI bytes taken as they are. False
// for text that is not a well-formed document, empty text included; the
// document then holds what was parsed before the fault. A file nested
// deeper than the parser's recursion can take is not parsed at all.
bool ParseSettingsDocument(TiXmlDocument& doc, const char* data, size_t size);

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
