#include "TestSupport.h"

#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::random_device random;
    fs::path dir = fs::temp_directory_path() / ("mvcore-" + std::to_string(random()));
    fs::create_directories(dir);
    path_ = dir.string();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const
{
    return (fs::path(path_) / name).string();
}

std::vector<std::string> TempDir::Names() const
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string FixturePath(const std::string& name)
{
    return std::string(MV_FIXTURE_DIR) + "/" + name;
}

bool FileExists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Describe16(const wchar16* text)
{
    std::string out;
    char hex[8];
    for (; *text; ++text) {
        if (*text >= 0x20 && *text < 0x7F) {
            out += static_cast<char>(*text);
        } else {
            snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(*text));
            out += hex;
        }
    }
    return out;
}

Text16String Repeat16(wchar16 unit, size_t count)
{
    return Text16String(count, unit);
}

namespace {

class Dump {
public:
    void Add(const std::string& name, long long value) { out_ << name << '=' << value << '\n'; }
    void Add(const std::string& name, const wchar16* text)
    {
        out_ << name << "=\"" << Describe16(text) << "\"\n";
    }
    void Add(const std::string& name, const std::string& text)
    {
        out_ << name << "='" << text << "'\n";
    }
    std::string Text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

void DescribeApp(Dump& d, const std::string& p, const AppEntry& a)
{
    d.Add(p + "Name", a.Name);
    d.Add(p + "Path", a.Path);
    d.Add(p + "Parameters", a.Parameters);
    d.Add(p + "IconPath", a.IconPath);
    d.Add(p + "AutoStart", a.AutoStart);
    d.Add(p + "HideIcon", a.HideIcon);
    d.Add(p + "Fullscreen", a.Fullscreen);
    d.Add(p + "LaunchAtResume", a.LaunchAtResume);
    d.Add(p + "BringToFrontOnTap", a.BringToFrontOnTap);
    d.Add(p + "Titles.size", static_cast<long long>(a.Titles.size()));
    for (size_t i = 0; i < a.Titles.size(); ++i)
        d.Add(p + "Titles[" + std::to_string(i) + "]", a.Titles[i]);
    d.Add(p + "TitlesAction", a.TitlesAction);
}

} // namespace

std::string DescribeRecord(const DeviceSettings& s)
{
    Dump d;
    d.Add("State", s.State);
    d.Add("FilePath", s.FilePath);
    d.Add("Main.Applications.size", static_cast<long long>(s.Main.Applications.size()));
    for (size_t i = 0; i < s.Main.Applications.size(); ++i)
        DescribeApp(d, "Main.Applications[" + std::to_string(i) + "].", s.Main.Applications[i]);
    d.Add("Main.TitleText", s.Main.TitleText);
    d.Add("Main.TaskManager", s.Main.TaskManager);
    d.Add("Main.BatteryIndicator", s.Main.BatteryIndicator);
    d.Add("Main.BackgroundImagePath", s.Main.BackgroundImagePath);
    d.Add("Main.FitToScreen", s.Main.FitToScreen);
    d.Add("Main.BarColor", s.Main.BarColor);
    d.Add("Main.TitleColor", s.Main.TitleColor);
    d.Add("Main.BarBorderColor", s.Main.BarBorderColor);
    d.Add("Main.BgColor", s.Main.BgColor);
    d.Add("Main.LabelColor", s.Main.LabelColor);
    d.Add("Main.ShowDate", s.Main.ShowDate);
    d.Add("Main.ShowTime", s.Main.ShowTime);
    d.Add("Main.ShowWiFi", s.Main.ShowWiFi);
    d.Add("Keypad.DisableKeypad", s.Keypad.DisableKeypad);
    d.Add("Keypad.EnabledKeys.size", static_cast<long long>(s.Keypad.EnabledKeys.size()));
    for (size_t i = 0; i < s.Keypad.EnabledKeys.size(); ++i)
        d.Add("Keypad.EnabledKeys[" + std::to_string(i) + "]", s.Keypad.EnabledKeys[i]);
    d.Add("Keypad.Shortcuts.size", static_cast<long long>(s.Keypad.Shortcuts.size()));
    for (size_t i = 0; i < s.Keypad.Shortcuts.size(); ++i)
        d.Add("Keypad.Shortcuts[" + std::to_string(i) + "]", s.Keypad.Shortcuts[i]);
    d.Add("Phone.Enable", s.Phone.Enable);
    d.Add("Phone.EnableCallButton", s.Phone.EnableCallButton);
    d.Add("Phone.EnableHangupButton", s.Phone.EnableHangupButton);
    d.Add("Phone.ShowSignalStrengthIndicator", s.Phone.ShowSignalStrengthIndicator);
    d.Add("Admin.AdminCode", s.Admin.AdminCode);
    d.Add("Admin.BeepOnTap", s.Admin.BeepOnTap);
    d.Add("Admin.ShowButtonPressedStateOnTap", s.Admin.ShowButtonPressedStateOnTap);
    d.Add("Admin.ShowUnlockIconOnMainScreen", s.Admin.ShowUnlockIconOnMainScreen);
    d.Add("Misc.DisableActiveSync", s.Misc.DisableActiveSync);
    d.Add("Misc.DisableAutorun", s.Misc.DisableAutorun);
    d.Add("Misc.DisableInstallation", s.Misc.DisableInstallation);
    d.Add("Misc.ShowTaskbar", s.Misc.ShowTaskbar);
    d.Add("Misc.EnableTaskbar", s.Misc.EnableTaskbar);
    d.Add("Misc.AskUserToLaunchMarivant", s.Misc.AskUserToLaunchMarivant);
    d.Add("Misc.StartupDelayAfterReset", s.Misc.StartupDelayAfterReset);
    d.Add("ToolBox.VolumeControl", s.ToolBox.VolumeControl);
    d.Add("ToolBox.AlignScreen", s.ToolBox.AlignScreen);
    d.Add("ToolBox.ShowIconOnMainScreen", s.ToolBox.ShowIconOnMainScreen);
    d.Add("ToolBox.NetworkInformation", s.ToolBox.NetworkInformation);
    d.Add("Log.LogFileName", s.Log.LogFileName);
    d.Add("Log.EnableLogging", s.Log.EnableLogging);
    d.Add("Version", s.Version);
    return d.Text();
}

void MakeFolder(const std::string& path)
{
    fs::create_directories(path);
}

DeviceSettings RichRecord()
{
    DeviceSettings s;
    s.State = 1;
    CopyText16(s.FilePath, W16("\\windows\\wddevice.cfg"));
    const wchar16 tricky[] = {'R', 0xE9, 's', 'u', 'm', 0xE9, ' ', 0x20AC, ' ', '&', '<',
                              '>', '"', '\'', 0};
    s.Main.AddApplication(tricky, W16("\\Program Files\\a&b\\app.exe"), W16("-x \"1\" 'y'"),
                          W16("#\\windows\\shell.dll,-12"), 1, 1, 1, 1, 1,
                          {"Caf\xE9 <1>", "a&b \"q\" 'r'"}, 1);
    s.Main.AddApplication(Repeat16('n', 63).c_str(), W16("\\b.exe"), W16(""), W16(""), 0, 0, 0, 0,
                          0, {"Notes"}, 2);
    CopyText16(s.Main.TitleText, tricky);
    s.Main.TaskManager = 0;
    s.Main.BatteryIndicator = 0;
    CopyText16(s.Main.BackgroundImagePath, W16("\\windows\\kd_bkimagefile"));
    s.Main.FitToScreen = 1;
    s.Main.BarColor = 0x010203;
    s.Main.TitleColor = 0x040506;
    s.Main.BarBorderColor = 0x070809;
    s.Main.BgColor = 0x0A0B0C;
    s.Main.LabelColor = 0x0D0E0F;
    s.Main.ShowDate = 1;
    s.Main.ShowTime = 0;
    s.Main.ShowWiFi = 0;
    s.Keypad.DisableKeypad = 0;
    s.Keypad.EnabledKeys = {13, 27, -1};
    s.Keypad.Shortcuts = {"113,Caf\xE9 & <more>", "114,\"x\""};
    s.Phone = {1, 1, 1, 1};
    CopyText16(s.Admin.AdminCode, W16("1501165368"));
    s.Admin.BeepOnTap = 0;
    s.Admin.ShowButtonPressedStateOnTap = 0;
    s.Admin.ShowUnlockIconOnMainScreen = 0;
    s.Misc = {1, 0, 0, 1, 1, 0, 30};
    s.ToolBox = {1, 1, 1, 1};
    s.Log.EnableLogging = 1;
    s.Version = 1;
    return s;
}

DeviceSettings ReadBack(const std::string& path)
{
    DeviceSettings read;
    EXPECT_EQ(0, LoadSettingsXml(read, path.c_str()));
    return read;
}
