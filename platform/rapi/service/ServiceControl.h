// Starting, finding and stopping the device's one RAPI service.
#pragma once

#include <windows.h>

namespace rapisvc {

// Held by the running service for its whole run.
extern const wchar_t kInstanceMutex[];
// Set to make the running service stop.
extern const wchar_t kStopEvent[];
// Set by a starting service once it listens; its port is then in the
// shared 4-byte block kPortBlock.
extern const wchar_t kReadyEvent[];
extern const wchar_t kPortBlock[];

// Stops a running service and starts a new one as a process of its own,
// listening on a free port of the system's choice. Returns that port once
// the service is ready, or 0 when it did not come up in time.
unsigned StartService();

// Stops the running service, if any. False when it did not end in time.
bool StopRunningService();

// The service's side of the start: publishes its port and says it is ready.
void AnnounceReady(unsigned port);

}  // namespace rapisvc
