// libFuzzer target for what reaches the device's remote-control programs
// from outside: the input block of a login check (first byte 0) and a key
// argument of the settings tool's command line (first byte 1), as UTF-16.
// Nothing may crash or trip a sanitizer; what is read must be what was
// sent.
#include "KeyArgument.h"
#include "LoginInput.h"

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

void KeyText(const uint8_t* data, size_t size)
{
    std::basic_string<wchar16> text = Units(data, size);
    text = text.substr(0, text.find(wchar16(0)));
    int32_t key = 0;
    bool accepted = ReadKeyArgument(text.c_str(), key);
    if (HasHexPrefix(text.c_str()) && accepted != IsHexText(text.c_str()))
        __builtin_trap();
    if (IsAllDigits(text.c_str()))
        LowByteOfDecimal(text.c_str());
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
