// The texts that the CAB build, the multi-CAB merge and the pre-update
// module write: templates with their placeholders filled, INF fields, the
// project's name and the admin code as a resource. Pure: compiles on the
// host too.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

// The most that the description template contributes.
const size_t kAppInstallTemplateLimit = 1024;
// The device's logon keypad takes at most this many digits.
const size_t kMaxBuildAdminCode = 32;
// The code resource's buffer: 63 characters and the terminator.
const size_t kMaxPreflowAdminCode = 63;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// Without the spaces, tabs, carriage returns and line feeds at its end.
std::string TrimTrailingSpace(std::string text);
// What a text-mode stream writes for the text: every line feed as carriage
// return and line feed, also one that a carriage return precedes.
std::string TextModeBytes(const std::string& text);
// The bytes of a file up to the first zero byte.
std::string TextUpToZero(const std::string& bytes);

// The part of a path after its last backslash (the whole path without one).
std::string FileNameOf(const std::string& path);
// The project's name: its file name, cut at its last "." when it has one.
std::string ProjectName(const std::string& projectPath);

// Two places in a list of paths; none when first is -1.
struct PathPair {
    int first = -1;
    int second = -1;
};
// The first two paths, in list order (the later one's place decides), that
// make a pair.
PathPair FirstPairOf(const std::vector<std::string>& paths,
                     const std::function<bool(const std::string&, const std::string&)>& pair);
// The first two paths whose file names are equal in any letter case:
// copied into one folder they would be one file.
PathPair FirstSameFileName(const std::vector<std::string>& paths);

// One field of an INF line as the CAB tool reads it back unchanged: a
// percent sign doubled, and the field quoted when it holds a character that
// would end or split it (comma, semicolon, equals sign, quote) or blanks at
// its ends.
std::string InfField(const std::string& text);

// Whether an application's icon is a file of the PC that the build copies
// ("#..." names an icon inside a device file; empty is none).
bool IsCustomIcon(const std::string& iconPath);

// install.inf's text from its template: trailing white space removed, and
// the background image's lines too when there is no image.
std::string InstallInfText(const std::string& templateText, bool hasBackgroundImage);
// The two icon placeholders filled with one line per custom icon file
// name, in order; both vanish without icons.
void FillIconPlaceholders(std::string& infText, const std::vector<std::string>& iconFileNames);

// appinstall.ini from the first 1024 bytes of its template (up to a zero
// byte), with the project's name for its placeholder; written as it is.
std::string FillAppInstallIni(const std::string& templateBytes, const std::string& projectName);

// multicab.inf from its template: trailing white space removed and the
// three placeholders filled, each with one line per CAB (file names, in
// merge order). The inserted lines end in CR LF before the text-mode write.
std::string FillMultiCabInf(const std::string& templateText,
                            const std::vector<std::string>& cabFileNames);

// Why the device's logon keypad could not type the code: it has only the
// digits 0 to 9 and takes at most 32 of them. Empty when it can, the empty
// code included.
std::string AdminCodeKeypadProblem(const std::string& code);
// Why a build refuses the admin code (empty, or one the keypad could not
// type); empty when the code can be built.
std::string BuildAdminCodeProblem(const std::string& code);

// The "CODE" resource that carries a code to the pre-update helper: the
// code's UTF-16 units (each byte of the ANSI code page widened) and one zero
// unit, little-endian. Empty when the code is empty or longer than 63.
std::string PreflowCodeResource(const std::string& code);
