// Block-mode invocation, each call carried out in a process of its own
// ("rapisvc /invoke"): a library that crashes ends that process only, and
// the PC's call fails with ERROR_PROCESS_ABORTED while the service goes
// on serving every PC.
#pragma once

#include "LinkSocket.h"

namespace rapisvc {

// Carries out an Invoke request whose Name is the library's path in the
// device's file system and Second the function's name; the reply is the
// function's, or the failure of its process. The process is ended when the
// PC connected on `pc` goes or the call's time is up (ERROR_TIMEOUT), so
// that a function that never returns holds nothing of the connection's;
// every wait of the call ends then, whatever still holds its pipe.
rapiwire::Reply InvokeApart(const rapiwire::Request &request, SOCKET pc);

// The invocation's process: one request, and its reply, through the pipe
// of the service's call named `call`. Returns the process's exit code.
int ServeInvocation(const wchar_t *call);

}  // namespace rapisvc
