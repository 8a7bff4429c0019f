// Starting, finding and stopping the device's one RAPI service.
#pragma once

#include <windows.h>

#include <string>

namespace rapisvc {

// Held by the running service for its whole run.
extern const wchar_t kInstanceMutex[];
// Set to make the running service stop.
extern const wchar_t kStopEvent[];
// Set by a starting service once it listens; its port and secret are then
// in the shared block kReadyBlock.
extern const wchar_t kReadyEvent[];
extern const wchar_t kReadyBlock[];

// What a service that has started hands to the PC side.
struct ServiceAddress {
    unsigned Port = 0; // 0: the service did not come up
    std::string Secret;
};

// Stops a running service and starts a new one as a process of its own,
// listening on a free port of the system's choice. Returns that port and
// the new service's secret once it is ready.
ServiceAddress StartService();

// Stops the running service, if any. False when it did not end in time.
bool StopRunningService();

// A new secret for the link: kSecretLength hexadecimal digits of the
// system's random bytes; empty when it has none to give.
std::string MakeSecret();

// The service's side of the start: publishes its port and secret and says
// it is ready.
void AnnounceReady(unsigned port, const std::string &secret);

}  // namespace rapisvc
