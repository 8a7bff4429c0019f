// The lockdown client's decisions that need no window system: its command
// line, its version text, which keys and taps pass, which process and window
// belong to which allowed application, the implied entries of the list and
// the admin code carried by a copy-data message. Texts are 16-bit device
// texts on both builds.
#ifndef CLIENT_RULES_H
#define CLIENT_RULES_H

#include "DeviceSettings.h"

#include <stddef.h>
#include <stdint.h>

#include <string>

enum ClientCommand {
    CommandNormal,
    CommandReboot,        // "-r"
    CommandStartup,       // "-startup"
    CommandAfterInstall,  // "-afterinstall"
};

// The whole command line compared exactly; anything else is a normal start.
ClientCommand ParseClientCommandLine(const wchar16 *commandLine);

// "v1.2.3.4" from the two halves of a fixed file version.
void FormatFileVersion(wchar16 (&text)[64], uint32_t versionMS, uint32_t versionLS);

// Virtual-key codes of the phone's call and hang-up keys.
const uint32_t CallKey = 0x72;
const uint32_t HangupKey = 0x73;

bool IsEnabledKey(const KeypadSettings &keypad, uint32_t virtualKey);
// What the low-level hook decides on, small enough to copy for every key:
// the enabled keys as a set of the 256 key codes, and the phone keys that
// the phone settings let pass.
struct KeyFilter {
    uint32_t EnabledKeys[256 / 32];
    bool CallButton;
    bool HangupButton;
};
KeyFilter MakeKeyFilter(const DeviceSettings &settings);
// Whether the hook lets a key event through: an enabled key, a backspace
// made by software (scan code 0), or an enabled call or hang-up key.
bool KeyFilterPasses(const KeyFilter &filter, uint32_t virtualKey, uint32_t scanCode);
// Whether the taskbar must not act on a hot key (used only without the hook).
bool TaskbarNeutralisesHotKey(const DeviceSettings &settings, uint32_t virtualKey);

// The key code of a shortcut entry: its first comma-separated field, read
// like atoi.
int32_t ShortcutKeyCode(const std::string &entry);
// How many shortcut entries name the key: one beep each.
int CountShortcuts(const NarrowTextList &shortcuts, uint32_t virtualKey);

// Where a tap on the taskbar falls. Coordinates are the screen's (the
// taskbar lies at its top left).
enum TaskbarTapZone {
    TapCorner,     // the close / OK square in the top right corner
    TapStrip,      // right of the Start area and the title: passes with EnableTaskbar
    TapElsewhere,
};
// The corner square's edge: 26 pixels per 240 of screen width.
int TaskbarCornerEdge(int screenWidth);
TaskbarTapZone ClassifyTaskbarTap(int screenWidth, int taskbarTop, int taskbarRight,
                                  int taskbarBottom, int titleWidth, int x, int y);

// The text after the last backslash; the whole text when there is none.
const wchar16 *PathFileName(const wchar16 *path);
bool Text16EqualNoCase(const wchar16 *a, const wchar16 *b);
// A process counts as an entry's when its executable name begins with the
// entry's file name without extension (case ignored).
bool ProcessNameMatchesEntry(const wchar16 *exeName, const wchar16 *entryPath);
// The first entry whose Path equals the executable path (case ignored), or -1.
int FindApplicationByPath(const std::vector<AppEntry> &applications, const wchar16 *exePath);
// Whether the entry's title rule allows a window of this title (narrow text).
bool TitleRuleAllows(const AppEntry &entry, const char *title);

// Whether class and title are those of a window the device's system puts in
// front of any program: the password and owner-information dialogs, the
// lock screens, the untitled system dialog and the unlock dialog. It stands
// in front lawfully only when it is also visible and of the system's window
// process, which the caller checks.
bool IsSystemWindowIdentity(const wchar16 *className, const wchar16 *title);

// The applications as the client keeps them: the kiosk desktop inserted
// first, then the file's entries, then "Phone" and "RNAAPP" when their
// programs exist and the settings allow them.
void AddImpliedApplications(DeviceSettings &settings, const wchar16 *desktopPath,
                            bool phoneProgramExists, bool dialUpProgramExists);

// The admin code of a copy-data payload: UTF-16 text whose terminator lies
// within the payload's size. false, with the code empty, when the payload is
// not a terminated text or the code does not fit.
bool AdminCodeFromPayload(const void *data, uint32_t size, wchar16 *code, size_t capacity);

// "[Unauthorized Window] Process: ..., Title: ..., ClassName: ...\n" in the
// ANSI code page, whole: each part is bounded by the buffer it came from.
std::string UnauthorizedWindowLine(const wchar16 *path, const wchar16 *title,
                                   const wchar16 *className);

#endif
