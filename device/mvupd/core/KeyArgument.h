// The key arguments of the settings tool: decimal, or hexadecimal after a
// "0x" for "/enablekey" and "/disablekey", read with the tool's own rules
// (an 'x' is accepted anywhere in a hexadecimal text and counts as 0).
// Pure: compiles on the host.
#pragma once

#include "text16.h"

#include <stdint.h>

// Not empty, and every character a decimal digit.
bool IsAllDigits(const wchar16* text);
// Starts with '0' and then 'x' or 'X'.
bool HasHexPrefix(const wchar16* text);
// Every character a decimal digit, A-F, a-f, 'x' or 'X'.
bool IsHexText(const wchar16* text);
// 0-9 and 10-15 for the hexadecimal digits; 0 for anything else.
uint32_t HexDigitValue(wchar16 c);
// value := value * 16 + HexDigitValue(c) for each character from first to
// last, so the prefix contributes nothing; wraps modulo 2^32.
uint32_t ParseHexBackward(const wchar16* text);

// The key of "/enablekey" or "/disablekey": hexadecimal after "0x" (false
// when the rest is not hexadecimal: the command then does nothing), else
// the leading decimal number with an optional sign (0 when there is none).
bool ReadKeyArgument(const wchar16* text, int32_t& key);

// The low 8 bits of a decimal text's value (a virtual-key code); the text
// is all digits.
uint8_t LowByteOfDecimal(const wchar16* digits);

// The phone's call and end keys, which stand for the phone settings'
// call and hang-up buttons instead of the enabled-key list.
const int32_t kCallKey = 0x72;
const int32_t kEndKey = 0x73;
