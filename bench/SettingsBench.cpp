// Loading and saving a settings file of 200 applications with titles,
// against TinyXML's bare parse and print of the same file. Prints the time
// of each and their ratios.
#include "SettingsFile.h"
#include "tinyxml.h"

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

DeviceSettings LargeRecord()
{
    DeviceSettings s;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        std::u16string name = u"Application " + std::u16string(n.begin(), n.end());
        s.Main.AddApplication(name.c_str(), u"\\Program Files\\Vendor\\Application\\app.exe",
                              u"-start -mode kiosk", u"\\Program Files\\Vendor\\icons\\app.ico",
                              i % 2, 0, i % 3 == 0, 0, 1,
                              {"Settings", "About " + n, "Caf\xE9 & <options>"}, 1 + i % 2);
    }
    s.Keypad.EnabledKeys = {13, 27, 37, 38, 39, 40};
    s.Keypad.Shortcuts = {"113,Help", "114,Call"};
    return s;
}

// Microseconds per run of one round of repeats.
double TimeRound(const std::function<void()>& operation)
{
    const int kRepeats = 50;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepeats; ++i)
        operation();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRepeats;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds of ours and theirs alternate, so that a busy machine weighs on both
// alike; the median of each is reported, and the median of the round ratios.
void Compare(const char* what, const std::function<void()>& ours, const char* bare,
             const std::function<void()>& theirs, double& ratio)
{
    const int kRounds = 15;
    std::vector<double> ourTimes, theirTimes, ratios;
    for (int r = 0; r < kRounds; ++r) {
        ourTimes.push_back(TimeRound(ours));
        theirTimes.push_back(TimeRound(theirs));
        ratios.push_back(ourTimes.back() / theirTimes.back());
    }
    ratio = Median(ratios);
    printf("%-16s %8.1f us   %-17s %8.1f us   ratio %.2f\n", what, Median(ourTimes), bare,
           Median(theirTimes), ratio);
}

} // namespace

int main()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "mv-settings-bench";
    fs::create_directories(dir);
    const std::string file = (dir / "wddevice.cfg").string();
    const std::string ourCopy = (dir / "saved.cfg").string();
    const std::string bareCopy = (dir / "printed.cfg").string();

    DeviceSettings record = LargeRecord();
    if (SaveSettingsXml(record, file.c_str()) != 0) {
        fprintf(stderr, "settings_bench: cannot write %s\n", file.c_str());
        return 1;
    }
    printf("settings file: 200 applications, %ju bytes\n\n", fs::file_size(file));

    TiXmlDocument parsed;
    parsed.LoadFile(file.c_str(), TIXML_ENCODING_LEGACY);
    double loadRatio = 0, saveRatio = 0;
    Compare(
        "LoadSettingsXml",
        [&] {
            DeviceSettings s;
            LoadSettingsXml(s, file.c_str());
        },
        "TinyXML LoadFile",
        [&] {
            TiXmlDocument doc;
            doc.LoadFile(file.c_str(), TIXML_ENCODING_LEGACY);
        },
        loadRatio);
    Compare(
        "SaveSettingsXml", [&] { SaveSettingsXml(record, ourCopy.c_str()); }, "TinyXML SaveFile",
        [&] { parsed.SaveFile(bareCopy.c_str()); }, saveRatio);
    printf("\nload goal, at most 1.5 times the bare parse: %s\n", loadRatio <= 1.5 ? "met" : "MISSED");

    fs::remove_all(dir);
    return 0;
}
