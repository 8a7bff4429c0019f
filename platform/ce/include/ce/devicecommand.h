// The command line of a process start as the device makes it. The device
// hands the started program exactly the parameters; the desktop hands over
// one command line whose first word the C run-time takes as the program's
// name. So the application name goes in front, quoted. Pure: compiles on
// the host as well.
#ifndef CE_DEVICECOMMAND_H
#define CE_DEVICECOMMAND_H

#include <string>

namespace ce {

inline std::wstring DeviceCommandLine(const std::wstring &application, const wchar_t *parameters)
{
    std::wstring line = L"\"" + application + L"\"";
    if (parameters && *parameters) {
        line += L' ';
        line += parameters;
    }
    return line;
}

}  // namespace ce

#endif
