// Appending to fixed-size UTF-16 buffers: every write stops at the buffer's
// last unit and leaves it terminated.
#ifndef BOUNDED_TEXT_H
#define BOUNDED_TEXT_H

#include <text16.h>

#include <stddef.h>

// Appends the ANSI text src after the text already in dst (capacity cap
// units, terminator included); returns the new length.
size_t AppendAnsi(wchar16* dst, size_t cap, const char* src);

#endif
