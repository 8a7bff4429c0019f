#include "BoundedText.h"

namespace {

size_t TextLength(const char16_t* text, size_t cap)
{
    size_t n = 0;
    while (n < cap && text[n] != 0)
        ++n;
    return n;
}

template <typename Unit>
size_t AppendUnits(char16_t* dst, size_t cap, const Unit* src)
{
    if (cap == 0)
        return 0;
    size_t n = TextLength(dst, cap - 1);
    for (; *src != 0 && n + 1 < cap; ++src)
        dst[n++] = static_cast<char16_t>(*src);
    dst[n] = 0;
    return n;
}

}

size_t AppendText(char16_t* dst, size_t cap, const char16_t* src)
{
    return AppendUnits(dst, cap, src);
}

size_t AppendAscii(char16_t* dst, size_t cap, const char* src)
{
    return AppendUnits(dst, cap, reinterpret_cast<const unsigned char*>(src));
}

bool SameText(const char16_t* a, const char16_t* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
