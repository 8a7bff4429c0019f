// This process's handles of "UIO1:".
#ifndef COREDLL_NDISUIO_H
#define COREDLL_NDISUIO_H

#include <windows.h>

// Forgets the handle when it is one of "UIO1:"; whether it was.
bool ForgetUioHandle(HANDLE h);

#endif
