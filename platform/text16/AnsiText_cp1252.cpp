// Host conversions: a fixed code page 1252 table, so that the host build reads
// and writes the same bytes as a device set to Western European.
#include "text16.h"

namespace {

// 0x80..0x9F; the five bytes 1252 leaves undefined map to the C1 control of
// the same value, as Windows maps them.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ByteToUnit(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

char UnitToByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == unit)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

size_t AnsiToText16(wchar16* dst, size_t capacity, const char* src)
{
    if (capacity == 0)
        return 0;
    size_t n = 0;
    if (src)
        for (; n + 1 < capacity && src[n]; ++n)
            dst[n] = ByteToUnit(static_cast<unsigned char>(src[n]));
    dst[n] = 0;
    return n;
}

size_t Text16ToAnsi(char* dst, size_t capacity, const wchar16* src)
{
    if (capacity == 0)
        return 0;
    size_t n = 0;
    if (src)
        for (; n + 1 < capacity && src[n]; ++n)
            dst[n] = UnitToByte(src[n]);
    dst[n] = 0;
    return n;
}
