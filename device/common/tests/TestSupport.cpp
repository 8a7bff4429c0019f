#include "TestSupport.h"

#include "SettingsFile.h"

#include <gtest/gtest.h>

std::string FixturePath(const std::string& name)
{
    return std::string(MV_FIXTURE_DIR) + "/" + name;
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

std::vector<std::string> AttributeTexts(const std::string& bytes, const std::string& name)
{
    const std::string opening = " " + name + "=\"";
    std::vector<std::string> texts;
    for (size_t at = bytes.find(opening); at != std::string::npos;
         at = bytes.find(opening, at + 1)) {
        const size_t start = at + opening.size();
        texts.push_back(bytes.substr(start, bytes.find('"', start) - start));
    }
    return texts;
}
