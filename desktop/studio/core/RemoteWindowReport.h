// The device's report on its foreground window, as the Remote Manager shows
// it: three texts in the ANSI code page.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct RemoteWindowTexts {
    char Title[256];
    char ClassName[256];
    char ExePath[256];
};

// The texts of a report block of `size` bytes, each read no further than
// its field and cut at 255 characters. False, with empty texts, for a block
// too short to be a report, which is then not read at all.
bool ReadWindowReport(const uint8_t* block, size_t size, RemoteWindowTexts& texts);
