// Paths in the device's form: the device has one file system and no drive
// letters. Its root is the simulated device's C:, so "C:\Program Files\x.exe"
// reads "\Program Files\x.exe"; a path on another drive is not the device's
// and keeps its letter. Pure: compiles on the host as well.
#ifndef CE_DEVICEPATH_H
#define CE_DEVICEPATH_H

#include <stddef.h>

namespace ce {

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
