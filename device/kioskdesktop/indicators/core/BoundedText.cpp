#include "BoundedText.h"

size_t AppendAnsi(wchar16* dst, size_t cap, const char* src)
{
    if (cap == 0)
        return 0;
    size_t used = 0;
    while (used + 1 < cap && dst[used] != 0)
        ++used;
    return used + AnsiToText16(dst + used, cap - used, src);
}
