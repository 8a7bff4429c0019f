#include "text16.h"

bool Text16Equal(const wchar16* a, const wchar16* b)
{
    size_t i = 0;
    for (; a[i] && a[i] == b[i]; ++i) {
    }
    return a[i] == b[i];
}

namespace {

template <typename Unit>
void BoundedCopy(Unit* dst, size_t capacity, const Unit* src)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    if (src)
        for (; i + 1 < capacity && src[i]; ++i)
            dst[i] = src[i];
    dst[i] = 0;
}

} // namespace

void CopyText16(wchar16* dst, size_t capacity, const wchar16* src)
{
    BoundedCopy(dst, capacity, src);
}

void CopyAnsi(char* dst, size_t capacity, const char* src)
{
    BoundedCopy(dst, capacity, src);
}
