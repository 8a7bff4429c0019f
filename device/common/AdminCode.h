// The admin code is kept only as the decimal text of its hash; a check
// hashes the typed code and compares the texts.
#pragma once

#include "text16.h"

#include <stdint.h>

// RS string hash over the bytes, each taken as signed; top bit cleared.
uint32_t HashString(const char* text);
uint32_t HashStringTo(const char* text, uint32_t& value);
// The code in the ANSI code page, at most 131 bytes of it, hashed.
uint32_t HashAdminCode(const wchar16* code);
// 1 when the code's hash text equals g_DeviceSettings.Admin.AdminCode, else 0.
int32_t CheckAdminCode(const wchar16* code);
