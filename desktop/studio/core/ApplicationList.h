// The rules of the General page's application list that need no window: the
// columns of a list of applications, moving an entry, and the browser
// companion that the kiosk browser needs beside it.
#pragma once

#include "ProjectSettings.h"

#include <stdint.h>

#include <string>
#include <vector>

struct ApplicationColumns {
    uint16_t name, path, parameters;
};

// "Name", "Path" and "Parameters" of a list outerWidth pixels wide: a
// quarter, 35 % and 40 % less parametersInset (room for the list's border).
ApplicationColumns ApplicationColumnWidths(int outerWidth, int parametersInset);

// Takes the entry at index out and puts it back one place up (step -1) or
// down (step 1). The entry's new index, or -1 when it cannot move that way.
int MoveApplication(std::vector<CAppObject>& list, int index, int step);

// The file name of a device path: its last non-empty component between
// backslashes, the whole path when it has none.
std::string DevicePathFileName(const char* path);

// The kiosk browser runs only when Internet Explorer is allowed too: true
// when the entry just added to the list is that browser and the list allows
// no Internet Explorer yet.
bool NeedsBrowserCompanion(const std::vector<CAppObject>& list, const CAppObject& added);

// The entry that allows Internet Explorer without showing its icon.
CAppObject BrowserCompanion();
