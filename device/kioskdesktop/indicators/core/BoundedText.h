// Bounded filling of fixed-size UTF-16 buffers: every write stops at the
// buffer's last unit and leaves it terminated.
#ifndef BOUNDED_TEXT_H
#define BOUNDED_TEXT_H

#include <cstddef>

// Appends src after the text already in dst (capacity cap units, terminator
// included); returns the new length.
size_t AppendText(char16_t* dst, size_t cap, const char16_t* src);

// The same for an ASCII source, widened unit by unit.
size_t AppendAscii(char16_t* dst, size_t cap, const char* src);

// Compares two UTF-16 texts for equality, unit by unit.
bool SameText(const char16_t* a, const char16_t* b);

#endif
