// Paths in the device's form: the device has one file system and no drive
// letters. Its root is the simulated device's C:, so "C:\Program Files\x.exe"
// reads "\Program Files\x.exe"; a path on another drive is not the device's
// and keeps its letter. Pure: compiles on the host as well.
#ifndef CE_DEVICEPATH_H
#define CE_DEVICEPATH_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace ce {

// Win32 error codes of a path that is not the device's, as the device reports them.
const uint32_t kErrorInvalidName = 123;
const uint32_t kErrorFilenameTooLong = 206;

// Whether one name of a path (a file or a folder) is a name that the
// platform takes for a device in whatever folder it lies: CON, NUL, AUX,
// PRN, CONIN$, CONOUT$, COM1-COM9 and LPT1-LPT9, in any case, with or
// without an extension or spaces before it ("com1.txt", "NUL .x"). Such a
// name reaches a device of the host, not a file.
template <typename Ch>
bool IsDeviceName(const Ch *name, size_t length)
{
    size_t stem = 0;
    while (stem < length && name[stem] != Ch('.'))
        ++stem;
    while (stem > 0 && name[stem - 1] == Ch(' '))
        --stem;
    std::string upper;
    for (size_t i = 0; i < stem; ++i) {
        Ch unit = name[i];
        if (unit >= Ch('a') && unit <= Ch('z'))
            unit = Ch(unit - Ch('a') + Ch('A'));
        if (unit < Ch(0x20) || unit > Ch(0x7E))
            return false;
        upper += static_cast<char>(unit);
    }
    static const char *const kNames[] = {"CON", "NUL", "AUX", "PRN", "CONIN$", "CONOUT$"};
    for (const char *device : kNames) {
        if (upper == device)
            return true;
    }
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}

// A device path given from outside (the PC over the link, a CAB's
// description), as a path of the device's own file system: "\windows\x.dll"
// -> "C:\windows\x.dll"; a bare name such as "marilog.txt" lies at the root,
// as the device has no current folder; '/' counts as '\'. False, with a
// Win32 error code, for what no device path can be and what would lead out
// of C:: an empty name, a drive letter or any other ':', a network or device
// namespace path ("\\..."), a NUL, a folder or name of dots alone ("..",
// and "..." which the platform shortens to ".."), a device name anywhere in
// the path (IsDeviceName), or a result longer than MAX_PATH - 1.
template <typename Ch>
bool DevicePathToLocal(const std::basic_string<Ch> &devicePath, std::basic_string<Ch> &local,
                       uint32_t &error)
{
    const size_t kMaxLocalPath = 259;
    std::basic_string<Ch> path = devicePath;
    for (Ch &unit : path) {
        if (unit == Ch('/'))
            unit = Ch('\\');
    }
    bool namespaced = path.size() >= 2 && path[0] == Ch('\\') && path[1] == Ch('\\');
    bool badName = false;
    for (size_t start = 0; start <= path.size() && !badName;) {
        size_t end = path.find(Ch('\\'), start);
        if (end == std::basic_string<Ch>::npos)
            end = path.size();
        badName = (end > start && path.find_first_not_of(Ch('.'), start) >= end) ||
                  IsDeviceName(path.data() + start, end - start);
        start = end + 1;
    }
    if (path.empty() || namespaced || badName || path.find(Ch(':')) != path.npos ||
        path.find(Ch(0)) != path.npos) {
        error = kErrorInvalidName;
        return false;
    }
    local.assign(1, Ch('C'));
    local += Ch(':');
    if (path[0] != Ch('\\'))
        local += Ch('\\');
    local += path;
    if (local.size() > kMaxLocalPath) {
        error = kErrorFilenameTooLong;
        return false;
    }
    return true;
}

// Removes a leading "C:" or "\\?\C:" in place; other paths stay as they are.
// The units that the shorter path leaves behind its end are cleared, so a
// zero-filled buffer stays zero after the text.
template <typename Ch>
void ToDevicePath(Ch *path)
{
    size_t skip = 0;
    if (path[0] == '\\' && path[1] == '\\' && path[2] == '?' && path[3] == '\\')
        skip = 4;
    Ch letter = path[skip];
    if ((letter != 'C' && letter != 'c') || path[skip + 1] != ':' || path[skip + 2] != '\\')
        return;
    skip += 2;
    size_t i = 0;
    do {
        path[i] = path[i + skip];
    } while (path[i++] != 0);
    for (size_t left = 0; left < skip; ++left)
        path[i + left] = 0;
}

}  // namespace ce

#endif
