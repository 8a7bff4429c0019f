// The network dialog's address text: one address a line.
#ifndef ADDRESS_TEXT_H
#define ADDRESS_TEXT_H

#include <cstddef>

// Appends the dotted address after a line break when text is not empty
// (cap units, cut at the limit).
void AppendAddressLine(char16_t* text, size_t cap, const char* dotted);

#endif
