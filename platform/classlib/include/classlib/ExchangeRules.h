// The rules of dialog data exchange that need no window: what a check box
// shows for a stored value, and which texts a number field accepts.
#pragma once

#include <stdint.h>

// A check box holds 0, 1 or 2 (unchecked, checked, indeterminate); any other
// stored value is shown unchecked and becomes 0.
int NormalizedCheckState(int value);

// Unsigned decimal text: optional blanks around the digits, nothing else,
// and a value that fits 32 bits. False leaves value unchanged.
bool ParseUnsignedText(const char* text, uint32_t& value);
