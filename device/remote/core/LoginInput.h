// The admin code that a PC hands to CheckLogin: UTF-16, at most
// input-size / 2 units, ending earlier at a NUL. Pure: compiles on the host.
#pragma once

#include "text16.h"

#include <stdint.h>

// The longest admin code: what the client's entry fields take.
const uint32_t kMaxAdminCodeLength = 32;

// Copies the code out of the input block (read as little-endian units,
// whatever its alignment; a last odd byte is not part of it). Size 0 is
// the empty code. False, with `code` empty, for a code longer than
// kMaxAdminCodeLength characters.
bool LoginCodeFromInput(const uint8_t* input, uint32_t size,
                        wchar16 (&code)[kMaxAdminCodeLength + 1]);
