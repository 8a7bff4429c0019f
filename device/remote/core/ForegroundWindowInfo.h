// The report on the device's foreground window that farctl returns to the
// PC: 796 bytes, little-endian, in the device platform's 32-bit layout
// (the window handle as a 32-bit value). Texts are UTF-16, terminated
// inside their fields, the rest of each field zero.
#pragma once

#include "text16.h"

#include <stddef.h>
#include <stdint.h>

struct ForegroundWindowInfo {
    wchar16 Title[64];
    wchar16 ClassName[64];
    wchar16 ExePath[260];
    uint32_t WindowHandle;
    uint32_t ThreadId;
    uint32_t ProcessId;
    uint32_t Style;
    uint32_t ExStyle;
};

static_assert(sizeof(ForegroundWindowInfo) == 796, "ForegroundWindowInfo is 796 bytes");
static_assert(offsetof(ForegroundWindowInfo, ClassName) == 128, "ClassName at 128");
static_assert(offsetof(ForegroundWindowInfo, ExePath) == 256, "ExePath at 256");
static_assert(offsetof(ForegroundWindowInfo, WindowHandle) == 776, "WindowHandle at 776");
static_assert(offsetof(ForegroundWindowInfo, ExStyle) == 792, "ExStyle at 792");
