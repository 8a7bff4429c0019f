// Telling whether code left a handle open: the number of handles this
// process holds, from the system's handle list (GetProcessHandleCount is
// not kept up to date under Wine).
#ifndef CE_TESTS_HANDLEPROBE_H
#define CE_TESTS_HANDLEPROBE_H

#include <windows.h>

// -1 when the system's handle list cannot be read.
long OpenHandleCount();

#endif
