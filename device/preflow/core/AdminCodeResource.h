// The admin code that the studio writes into the pre-update helper's
// "CODE" resource: UTF-16 units followed by one zero unit. Pure: compiles
// on the host too.
#ifndef ADMINCODERESOURCE_H
#define ADMINCODERESOURCE_H

#include "text16.h"

#include <stddef.h>

// Room for the longest code the studio writes (63 characters) and its
// terminator.
const size_t kAdminCodeCapacity = 64;

// Copies the code of a resource of `size` bytes into `code`, terminated:
// the units up to the first zero unit, never past the resource's end (a
// last odd byte is no unit). The number of characters, or -1 when the code
// does not fit `capacity` with its terminator (a cut code would be another
// code).
int ReadAdminCode(const void *resource, size_t size, wchar16 *code, size_t capacity);

#endif
