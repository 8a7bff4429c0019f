// Waiting on the UI thread without stalling threads that send to it.
#ifndef SENT_MESSAGE_WAIT_H
#define SENT_MESSAGE_WAIT_H

#include <windows.h>

// Waits up to timeoutMs for handle (none: just the time) while serving the
// messages other threads send to this one; true when the handle was signalled.
bool WaitServingSentMessages(HANDLE handle, DWORD timeoutMs);

#endif
