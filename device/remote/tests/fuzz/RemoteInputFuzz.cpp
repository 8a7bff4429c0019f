// libFuzzer target for what reaches the device's remote-control programs
// from outside: the input block of a login check (first byte 0) and a key
// argument of the settings tool's command line (first byte 1), as UTF-16.
// Nothing may crash or trip a sanitizer; what is read must be what was
// sent.
#include "KeyArgument.h"
#include "LoginInput.h"

#include <ctype.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

namespace {

std::basic_string<wchar16> Units(const uint8_t* data, size_t size)
{
    std::basic_string<wchar16> units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<wchar16>(data[i] | data[i + 1] << 8);
    return units;
}

void LoginInput(const uint8_t* data, size_t size)
{
    wchar16 code[kMaxAdminCodeLength + 1];
    bool accepted = LoginCodeFromInput(data, static_cast<uint32_t>(size), code);
    std::basic_string<wchar16> sent = Units(data, size);
    sent = sent.substr(0, sent.find(wchar16(0)));
    if (accepted != (sent.size() <= kMaxAdminCodeLength))
        __builtin_trap();
    if (accepted && sent != code)
        __builtin_trap();
}

// The key argument's rule written out apart from the reader: after "0x" or
// "0X" hexadecimal digits, an 'x' counting as 0, the value wrapping at 32
// bits; else the C library's decimal reading of the ASCII characters,
// clamped to 32 bits.
bool ExpectedKey(const std::basic_string<wchar16>& text, int32_t& key)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t value = 0;
        for (wchar16 c : text) {
            if (c >= 0x80 || !(isxdigit(c) || c == 'x' || c == 'X'))
                return false;
            uint32_t digit = c == 'x' || c == 'X' ? 0 : isdigit(c) ? c - '0' : tolower(c) - 'a' + 10;
            value = value * 16 + digit;
        }
        key = static_cast<int32_t>(value);
        return true;
    }
    std::string ascii;
    for (wchar16 c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    long long value = strtoll(ascii.c_str(), nullptr, 10);
    key = static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
    return true;
}

void KeyText(const uint8_t* data, size_t size)
{
    std::basic_string<wchar16> text = Units(data, size);
    text = text.substr(0, text.find(wchar16(0)));
    int32_t key = 0, expected = 0;
    bool accepted = ReadKeyArgument(text.c_str(), key);
    if (accepted != ExpectedKey(text, expected) || (accepted && key != expected))
        __builtin_trap();
    // A short decimal text is its own value: its low byte is the key's.
    if (IsAllDigits(text.c_str()) && text.size() <= 9 &&
        LowByteOfDecimal(text.c_str()) != (static_cast<uint32_t>(key) & 0xFF))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] == 0)
        LoginInput(data + 1, size - 1);
    else if (data[0] == 1)
        KeyText(data + 1, size - 1);
    return 0;
}
