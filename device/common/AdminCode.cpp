#include "AdminCode.h"

#include "DeviceSettings.h"

#include <stdio.h>

uint32_t HashString(const char* text)
{
    uint32_t a = 63689;
    const uint32_t b = 378551;
    uint32_t h = 0;
    for (const char* p = text; *p; ++p) {
        // Bytes 0x80..0xFF add their negative value, as on the device.
        h = h * a + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        a *= b;
    }
    return h & 0x7FFFFFFF;
}

uint32_t HashStringTo(const char* text, uint32_t& value)
{
    value = HashString(text);
    return value;
}

uint32_t HashAdminCode(const wchar16* code)
{
    char bytes[132] = {};
    Text16ToAnsi(bytes, code);
    return HashString(bytes);
}

int32_t CheckAdminCode(const wchar16* code)
{
    char digits[33] = {};
    snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(HashAdminCode(code)));
    wchar16 hashText[33] = {};
    AnsiToText16(hashText, digits);
    // An empty stored code matches nothing: a hash text has at least one digit.
    return Text16Equal(hashText, g_DeviceSettings.Admin.AdminCode) ? 1 : 0;
}
