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

// Best of several rounds, each repeating the operation; microseconds per run.
double Measure(const std::function<void()>& operation)
{
    const int kRounds = 7, kRepeats = 50;
    std::vector<double> rounds;
    for (int r = 0; r < kRounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            operation();
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        rounds.push_back(spent.count() / kRepeats);
    }
    return *std::min_element(rounds.begin(), rounds.end());
}

void Report(const char* what, double ours, const char* bare, double theirs)
{
    printf("%-22s %9.1f us   %-24s %9.1f us   ratio %.2f\n", what, ours, bare, theirs,
           ours / theirs);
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

    double load = Measure([&] {
        DeviceSettings s;
        LoadSettingsXml(s, file.c_str());
    });
    double parse = Measure([&] {
        TiXmlDocument doc;
        doc.LoadFile(file.c_str(), TIXML_ENCODING_LEGACY);
    });
    TiXmlDocument parsed;
    parsed.LoadFile(file.c_str(), TIXML_ENCODING_LEGACY);
    double save = Measure([&] { SaveSettingsXml(record, ourCopy.c_str()); });
    double print = Measure([&] { parsed.SaveFile(bareCopy.c_str()); });

    Report("LoadSettingsXml", load, "TinyXML LoadFile", parse);
    Report("SaveSettingsXml", save, "TinyXML SaveFile", print);
    printf("\nload goal: at most 1.5 times the bare parse: %s\n", load <= 1.5 * parse ? "met" : "MISSED");

    fs::remove_all(dir);
    return 0;
}
