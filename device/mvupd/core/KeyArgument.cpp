#include "KeyArgument.h"

#include "IntegerText.h"

#include <string>

bool IsAllDigits(const wchar16* text)
{
    if (!text[0])
        return false;
    for (; *text; ++text) {
        if (*text < W16('0') || *text > W16('9'))
            return false;
    }
    return true;
}

bool HasHexPrefix(const wchar16* text)
{
    return text[0] == W16('0') && (text[1] == W16('x') || text[1] == W16('X'));
}

bool IsHexText(const wchar16* text)
{
    for (; *text; ++text) {
        wchar16 c = *text;
        bool hex = (c >= W16('0') && c <= W16('9')) || (c >= W16('A') && c <= W16('F')) ||
                   (c >= W16('a') && c <= W16('f')) || c == W16('x') || c == W16('X');
        if (!hex)
            return false;
    }
    return true;
}

uint32_t HexDigitValue(wchar16 c)
{
    if (c >= W16('0') && c <= W16('9'))
        return c - W16('0');
    if (c >= W16('A') && c <= W16('F'))
        return c - W16('A') + 10;
    if (c >= W16('a') && c <= W16('f'))
        return c - W16('a') + 10;
    return 0;
}

uint32_t ParseHexBackward(const wchar16* text)
{
    uint32_t value = 0;
    for (; *text; ++text)
        value = value * 16 + HexDigitValue(*text);
    return value;
}

bool ReadKeyArgument(const wchar16* text, int32_t& key)
{
    if (HasHexPrefix(text)) {
        if (!IsHexText(text))
            return false;
        key = static_cast<int32_t>(ParseHexBackward(text));
        return true;
    }
    // Blanks, a sign and digits are ASCII; any other character ends the number.
    std::string ascii;
    for (; *text; ++text)
        ascii += *text < 0x80 ? static_cast<char>(*text) : '?';
    key = ParseInt32Text(ascii.c_str());
    return true;
}

uint8_t LowByteOfDecimal(const wchar16* digits)
{
    unsigned value = 0;
    for (; *digits; ++digits)
        value = (value * 10 + (*digits - W16('0'))) % 256;
    return static_cast<uint8_t>(value);
}
