#include <classlib/ExchangeRules.h>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

int NormalizedCheckState(int value)
{
    return value >= 0 && value <= 2 ? value : 0;
}

bool ParseUnsignedText(const char* text, uint32_t& value)
{
    if (!text)
        return false;
    while (IsBlank(*text))
        ++text;
    uint64_t number = 0;
    const char* digits = text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10 + static_cast<unsigned>(*text - '0');
        if (number > UINT32_MAX)
            return false;
    }
    if (text == digits)
        return false;
    while (IsBlank(*text))
        ++text;
    if (*text)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}
