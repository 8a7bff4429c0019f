// The one text-to-integer rule of the settings file, the same on every build.
#pragma once

#include <stdint.h>

// atoi's rule: leading blanks skipped, an optional sign, decimal digits up to
// the first other character, no digits gives 0. Values beyond the int32 range
// are clamped to INT32_MIN or INT32_MAX instead of being undefined.
int32_t ParseInt32Text(const char* text);
