// Windows conversions through the system's ANSI code page (CP_ACP): the C
// run-time in its "C" locale cannot convert characters such as the euro sign.
#include "text16.h"

#include <windows.h>

#include <string>

size_t AnsiToText16(wchar16* dst, size_t capacity, const char* src)
{
    if (capacity == 0)
        return 0;
    dst[0] = 0;
    if (!src || !src[0])
        return 0;
    int need = MultiByteToWideChar(CP_ACP, 0, src, -1, nullptr, 0);
    if (need <= 0)
        return 0;
    if (static_cast<size_t>(need) <= capacity) {
        MultiByteToWideChar(CP_ACP, 0, src, -1, dst, need);
        return need - 1;
    }
    // Too long for the field: convert whole, keep what fits.
    std::wstring whole(need, L'\0');
    MultiByteToWideChar(CP_ACP, 0, src, -1, &whole[0], need);
    CopyText16(dst, capacity, whole.c_str());
    return capacity - 1;
}

size_t Text16ToAnsi(char* dst, size_t capacity, const wchar16* src)
{
    if (capacity == 0)
        return 0;
    dst[0] = 0;
    if (!src || !src[0])
        return 0;
    // No best-fit mapping: a character the code page lacks becomes '?', as
    // on the host, never a look-alike such as a path separator.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    int need = WideCharToMultiByte(CP_ACP, flags, src, -1, nullptr, 0, nullptr, nullptr);
    if (need <= 0)
        return 0;
    if (static_cast<size_t>(need) <= capacity) {
        WideCharToMultiByte(CP_ACP, flags, src, -1, dst, need, nullptr, nullptr);
        return need - 1;
    }
    std::string whole(need, '\0');
    WideCharToMultiByte(CP_ACP, flags, src, -1, &whole[0], need, nullptr, nullptr);
    // Cut at a character boundary: a lead byte never stays without its trail.
    size_t keep = 0;
    for (size_t i = 0; i < capacity - 1;) {
        size_t width = IsDBCSLeadByte(static_cast<BYTE>(whole[i])) ? 2 : 1;
        if (i + width > capacity - 1)
            break;
        i += width;
        keep = i;
    }
    whole.copy(dst, keep);
    dst[keep] = 0;
    return keep;
}
