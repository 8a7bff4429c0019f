#include "StandardApps.h"

#include <text16.h>

namespace {

const struct {
    const char* name;
    const char* path;
    const char* parameters;
    const char* iconPath; // "#library,index": an icon inside a device library
} kStandardApps[] = {
    {"Calendar", "\\Windows\\poutlook.exe", "calendar", "#outres.dll,-10002"},
    {"Contacts", "\\Windows\\poutlook.exe", "contacts", "#outres.dll,-10000"},
    {"Tasks", "\\Windows\\Start Menu\\Programs\\Tasks.lnk", "", "#outres.dll,-10001"},
    {"Internet Explorer", "\\Windows\\iexplore.exe", "", ""},
    {"Phone", "\\Windows\\cprog.exe", "", ""},
    {"Messaging", "\\Windows\\tmail.exe", "", ""},
    {"Camera", "\\Windows\\pimg.exe", "-camerakey", ""},
    {"Wireless Manager", "\\Windows\\WrlsMgr.exe", "", ""},
    {"Clock", "\\Windows\\clock.exe", "", ""},
    {"File Explorer", "\\Windows\\fexplore.exe", "", ""},
    {"Calculator", "\\Windows\\calc.exe", "", ""},
    {"Mobile Calculator", "\\Windows\\MobileCalculator.exe", "", ""},
    {"Pocket Word", "\\Windows\\pword.exe", "", ""},
    {"Pocket Excel", "\\Windows\\pxl.exe", "", ""},
    {"Windows Media Player", "\\Windows\\wmplayer.exe", "", ""},
    {"Wceload", "\\Windows\\wceload.exe", "", ""},
};

} // namespace

void BuildStandardAppTable(std::vector<CAppObject>& table)
{
    table.clear();
    for (const auto& row : kStandardApps) {
        CAppObject app;
        CopyAnsi(app.Name, sizeof app.Name, row.name);
        CopyAnsi(app.Path, sizeof app.Path, row.path);
        CopyAnsi(app.Parameters, sizeof app.Parameters, row.parameters);
        CopyAnsi(app.IconPath, sizeof app.IconPath, row.iconPath);
        table.push_back(app);
    }
}
