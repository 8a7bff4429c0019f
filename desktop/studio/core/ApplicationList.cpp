#include "ApplicationList.h"

#include <classlib/StringClass.h>
#include <text16.h>

#include <algorithm>

namespace {

const char kKioskBrowserFile[] = "Tolvane.exe";
const char kInternetExplorerPath[] = "\\windows\\iexplore.exe";

} // namespace

ApplicationColumns ApplicationColumnWidths(int outerWidth, int parametersInset)
{
    // Whole pixels, rounded down, of the exact shares.
    return {static_cast<uint16_t>(outerWidth * 25 / 100), static_cast<uint16_t>(outerWidth * 35 / 100),
            static_cast<uint16_t>(outerWidth * 40 / 100 - parametersInset)};
}

int MoveApplication(std::vector<CAppObject>& list, int index, int step)
{
    const int count = static_cast<int>(list.size());
    const int target = index + step;
    if (index < 0 || index >= count || target < 0 || target >= count)
        return -1;
    std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(target)]);
    return target;
}

std::string DevicePathFileName(const char* path)
{
    std::string last, part;
    for (const char* p = path;; ++p) {
        if (*p == '\\' || !*p) {
            if (!part.empty())
                last = part;
            part.clear();
            if (!*p)
                return last;
        } else {
            part += *p;
        }
    }
}

bool NeedsBrowserCompanion(const std::vector<CAppObject>& list, const CAppObject& added)
{
    if (CString(DevicePathFileName(added.Path).c_str()).CompareNoCase(kKioskBrowserFile) != 0)
        return false;
    return std::none_of(list.begin(), list.end(), [](const CAppObject& app) {
        return CString(app.Path).CompareNoCase(kInternetExplorerPath) == 0;
    });
}

CAppObject BrowserCompanion()
{
    CAppObject app;
    CopyAnsi(app.Name, sizeof app.Name, "Internet Explorer");
    CopyAnsi(app.Path, sizeof app.Path, kInternetExplorerPath);
    app.HideIcon = 1;
    return app;
}
