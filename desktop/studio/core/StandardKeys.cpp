#include "StandardKeys.h"

#include <stdio.h>

namespace {

struct NamedKey {
    const char* name;
    uint8_t code;
};

const NamedKey kEditingKeys[] = {
    {"Backspace", 8}, {"Tab", 9}, {"Return", 13}, {"Shift", 16}, {"Control", 17},
    {"Pause", 19}, {"Capital", 20}, {"Escape", 27}, {"Space", 32}, {"End", 35},
    {"Home", 36}, {"Insert", 45}, {"Delete", 46},
};

const NamedKey kArithmeticKeys[] = {
    {"Multiply", 106}, {"Add", 107}, {"Separator", 108},
    {"Subtract", 109}, {"Decimal", 110}, {"Divide", 111},
};

const NamedKey kPunctuationKeys[] = {
    {"Semicolon", 186}, {"Equal", 187}, {"Comma", 188}, {"Hyphen", 189},
    {"Period", 190}, {"Slash", 191}, {"Backquote", 192}, {"Left bracket", 219},
    {"Backslash", 220}, {"Right bracket", 221}, {"Apostrophe", 222},
};

template <size_t N>
void Append(std::vector<CVirtualKeyCode>& table, const NamedKey (&keys)[N])
{
    for (const NamedKey& key : keys)
        table.emplace_back(key.name, key.code);
}

void AppendFormatted(std::vector<CVirtualKeyCode>& table, const char* format, int value,
                     uint8_t code)
{
    char name[8];
    snprintf(name, sizeof name, format, value);
    table.emplace_back(name, code);
}

} // namespace

void BuildStandardKeyTable(std::vector<CVirtualKeyCode>& table)
{
    table.clear();
    Append(table, kEditingKeys);
    for (int c = '0'; c <= '9'; ++c)
        AppendFormatted(table, "%d", c - '0', static_cast<uint8_t>(c));
    for (int c = 'A'; c <= 'Z'; ++c)
        AppendFormatted(table, "%c", c, static_cast<uint8_t>(c));
    Append(table, kArithmeticKeys);
    for (int n = 1; n <= 24; ++n)
        AppendFormatted(table, "F%d", n, static_cast<uint8_t>(111 + n));
    Append(table, kPunctuationKeys);
}

int FindStandardKey(const std::vector<CVirtualKeyCode>& table, int32_t code)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].KeyCode == code)
            return static_cast<int>(i);
    return -1;
}
