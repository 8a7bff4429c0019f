// The network dialog's address text: one address a line.
#ifndef ADDRESS_TEXT_H
#define ADDRESS_TEXT_H

#include <text16.h>

#include <stddef.h>

// Appends the dotted address after a line break when text is not empty
// (cap units, cut at the limit).
void AppendAddressLine(wchar16* text, size_t cap, const char* dotted);

#endif
