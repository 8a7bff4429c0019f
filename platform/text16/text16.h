// 16-bit device texts and the project's own conversions to and from the
// ANSI code page. Device records hold UTF-16 on both builds; wchar_t is 32
// bits on the host, so the unit is char16_t there and wchar_t on Windows,
// where record fields go straight to the W calls.
#pragma once

#include <stddef.h>

#include <string>

#if defined(_WIN32)
typedef wchar_t wchar16;
#define W16(s) L##s
#else
typedef char16_t wchar16;
#define W16(s) u##s
#endif

bool Text16Equal(const wchar16* a, const wchar16* b);

// Bounded copies: at most capacity-1 units, always terminated; a null source
// gives an empty text. Every fixed-size field is filled through these.
void CopyText16(wchar16* dst, size_t capacity, const wchar16* src);
void CopyAnsi(char* dst, size_t capacity, const char* src);

// ANSI code page conversions, cut at capacity-1 and terminated: CP_ACP on
// Windows, code page 1252 on the host. Characters the code page lacks become
// '?'. Return the number of units (bytes) written before the terminator.
size_t AnsiToText16(wchar16* dst, size_t capacity, const char* src);
size_t Text16ToAnsi(char* dst, size_t capacity, const wchar16* src);

// UTF-8 to UTF-16, the same on both builds: characters beyond the basic
// plane become surrogate pairs, and each byte that does not begin a valid
// sequence becomes U+FFFD. Cut at capacity-1 between characters, never
// inside a pair, and terminated; returns the number of units written.
size_t Utf8ToText16(wchar16* dst, size_t capacity, const char* src);
// A UTF-8 text in the ANSI code page, whole (through UTF-16, as above); a
// null text gives an empty one.
std::string Utf8ToAnsi(const char* text);

// UTF-16 to UTF-8, whole: every character is kept, a surrogate without its
// pair becomes U+FFFD. A null text gives an empty one.
std::string Text16ToUtf8(const wchar16* text);
// An ANSI text in UTF-8, whole; a null text gives an empty one.
std::string AnsiToUtf8(const char* text);

template <size_t N>
inline void CopyText16(wchar16 (&dst)[N], const wchar16* src) { CopyText16(dst, N, src); }
template <size_t N>
inline size_t AnsiToText16(wchar16 (&dst)[N], const char* src) { return AnsiToText16(dst, N, src); }
template <size_t N>
inline size_t Utf8ToText16(wchar16 (&dst)[N], const char* src) { return Utf8ToText16(dst, N, src); }
template <size_t N>
inline size_t Text16ToAnsi(char (&dst)[N], const wchar16* src) { return Text16ToAnsi(dst, N, src); }
