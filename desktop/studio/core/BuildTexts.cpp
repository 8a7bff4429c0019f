#include "BuildTexts.h"

#include <classlib/StringClass.h>
#include <text16.h>

#include <string.h>

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string TrimTrailingSpace(std::string text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string TextModeBytes(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

std::string TextUpToZero(const std::string& bytes)
{
    return std::string(bytes.c_str());
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ProjectName(const std::string& projectPath)
{
    const std::string name = FileNameOf(projectPath);
    return name.substr(0, name.rfind('.'));
}

PathPair FirstPairOf(const std::vector<std::string>& paths,
                     const std::function<bool(const std::string&, const std::string&)>& pair)
{
    for (size_t second = 1; second < paths.size(); ++second) {
        for (size_t first = 0; first < second; ++first) {
            if (pair(paths[first], paths[second]))
                return {static_cast<int>(first), static_cast<int>(second)};
        }
    }
    return {};
}

PathPair FirstSameFileName(const std::vector<std::string>& paths)
{
    return FirstPairOf(paths, [](const std::string& first, const std::string& second) {
        return CString(FileNameOf(first).c_str()).CompareNoCase(FileNameOf(second).c_str()) == 0;
    });
}

std::string InfField(const std::string& text)
{
    std::string field = text;
    ReplaceAll(field, "%", "%%");
    const bool blankEnds = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                             text.back() == ' ' || text.back() == '\t');
    if (!blankEnds && text.find_first_of(",;=\"") == std::string::npos)
        return field;
    ReplaceAll(field, "\"", "\"\"");
    return "\"" + field + "\"";
}

bool IsCustomIcon(const std::string& iconPath)
{
    return !iconPath.empty() && iconPath[0] != '#';
}

std::string InstallInfText(const std::string& templateText, bool hasBackgroundImage)
{
    std::string text = TrimTrailingSpace(templateText);
    if (!hasBackgroundImage) {
        ReplaceAll(text, "kd_bkimagefile=2", "");
        ReplaceAll(text, "kd_bkimagefile", "");
    }
    return text;
}

void FillIconPlaceholders(std::string& text, const std::vector<std::string>& iconFileNames)
{
    std::string sourceDiskLines, fileLines;
    for (const std::string& name : iconFileNames) {
        sourceDiskLines += InfField(name) + "=3\n";
        fileLines += InfField(name) + "\n";
    }
    ReplaceAll(text, "%CUSTOMICONFILES_SRCDISKFILES%", sourceDiskLines);
    ReplaceAll(text, "%CUSTOMICONFILES%", fileLines);
}

std::string FillAppInstallIni(const std::string& templateBytes, const std::string& projectName)
{
    std::string text = TextUpToZero(templateBytes.substr(0, kAppInstallTemplateLimit));
    ReplaceAll(text, "%PROJECT_CAB_NAME%", projectName);
    return text;
}

std::string FillMultiCabInf(const std::string& templateText,
                            const std::vector<std::string>& cabFileNames)
{
    std::string sourceDiskLines, fileLines, registryLines;
    int counter = 1;
    for (const std::string& name : cabFileNames) {
        sourceDiskLines += InfField(name) + "=1\r\n";
        fileLines += InfField(name) + "\r\n";
        registryLines += "HKCU,Software\\ChainedCabs\\MultiCab," + std::to_string(counter++) +
                         ",0x00010000," + InfField("\\MultiCab\\" + name) + "\r\n";
    }
    std::string text = TrimTrailingSpace(templateText);
    ReplaceAll(text, "#SOURCEDISK_CAB_FILES#", sourceDiskLines);
    ReplaceAll(text, "#CAB_FILES#", fileLines);
    ReplaceAll(text, "#MULTICAB_REG_PATH#", registryLines);
    return text;
}

std::string AdminCodeKeypadProblem(const std::string& code)
{
    if (code.find_first_not_of("0123456789") != std::string::npos)
        return "The admin code holds characters other than digits: the device's logon keypad "
               "has only the digits 0 to 9, so it could never be typed there.";
    if (code.size() > kMaxBuildAdminCode)
        return "The admin code has more than 32 digits: the device's logon keypad takes at most "
               "32, so it could never be typed there.";
    return std::string();
}

std::string BuildAdminCodeProblem(const std::string& code)
{
    if (code.empty())
        return "The admin code is empty: anyone could leave the kiosk on the device with an "
               "empty entry.\n\nPlease enter an admin code on the Administrator page and build "
               "again.";
    const std::string problem = AdminCodeKeypadProblem(code);
    if (!problem.empty())
        return problem + "\n\nPlease correct the admin code on the Administrator page and build "
                         "again.";
    return std::string();
}

std::string PreflowCodeResource(const std::string& code)
{
    if (code.empty() || code.size() > kMaxPreflowAdminCode)
        return std::string();
    wchar16 units[kMaxPreflowAdminCode + 1] = {};
    const size_t count = AnsiToText16(units, code.c_str());
    std::string bytes;
    for (size_t i = 0; i <= count; ++i) {
        bytes += static_cast<char>(units[i] & 0xFF);
        bytes += static_cast<char>(units[i] >> 8);
    }
    return bytes;
}
