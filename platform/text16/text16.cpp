#include "text16.h"

#include <string.h>

#include <vector>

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

namespace {

const char32_t kReplacement = 0xFFFD;

// The character whose UTF-8 sequence starts at src, and its length in
// bytes; a byte that starts no valid sequence (a stray trail byte, an
// overlong form, a surrogate, past U+10FFFF, or cut short) is a
// replacement character one byte long.
char32_t DecodeUtf8(const unsigned char* src, size_t* length)
{
    *length = 1;
    const unsigned char lead = src[0];
    if (lead < 0x80)
        return lead;
    int trail;
    char32_t c, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 1; i <= trail; ++i) {
        if ((src[i] & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (src[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kReplacement;
    *length = trail + 1;
    return c;
}

} // namespace

size_t Utf8ToText16(wchar16* dst, size_t capacity, const char* src)
{
    if (capacity == 0)
        return 0;
    size_t n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    while (p && *p) {
        size_t length;
        const char32_t c = DecodeUtf8(p, &length);
        const size_t units = c > 0xFFFF ? 2 : 1;
        if (n + units > capacity - 1)
            break;
        if (units == 2) {
            dst[n++] = static_cast<wchar16>(0xD800 + ((c - 0x10000) >> 10));
            dst[n++] = static_cast<wchar16>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            dst[n++] = static_cast<wchar16>(c);
        }
        p += length;
    }
    dst[n] = 0;
    return n;
}

std::string Utf8ToAnsi(const char* text)
{
    if (!text)
        return std::string();
    // UTF-16 has no more units than UTF-8 has bytes; a unit takes at most
    // two ANSI bytes (double-byte code pages).
    const size_t bytes = strlen(text);
    std::vector<wchar16> wide(bytes + 1);
    Utf8ToText16(wide.data(), wide.size(), text);
    std::vector<char> ansi(2 * bytes + 1);
    Text16ToAnsi(ansi.data(), ansi.size(), wide.data());
    return ansi.data();
}

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Text16ToUtf8(const wchar16* text)
{
    std::string out;
    for (size_t i = 0; text && text[i]; ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool lowNext = high && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (lowNext)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::string AnsiToUtf8(const char* text)
{
    if (!text)
        return std::string();
    // An ANSI byte (or a double-byte pair) is at most one UTF-16 unit.
    std::vector<wchar16> wide(strlen(text) + 1);
    AnsiToText16(wide.data(), wide.size(), text);
    return Text16ToUtf8(wide.data());
}
