#include "text16.h"

size_t Text16Length(const wchar16* text)
{
    size_t n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

bool Text16Equal(const wchar16* a, const wchar16* b)
{
    size_t i = 0;
    for (; a[i] && a[i] == b[i]; ++i) {
    }
    return a[i] == b[i];
}

void CopyText16(wchar16* dst, size_t capacity, const wchar16* src)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    if (src)
        for (; i + 1 < capacity && src[i]; ++i)
            dst[i] = src[i];
    dst[i] = 0;
}

void CopyAnsi(char* dst, size_t capacity, const char* src)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    if (src)
        for (; i + 1 < capacity && src[i]; ++i)
            dst[i] = src[i];
    dst[i] = 0;
}
