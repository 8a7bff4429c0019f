// The PC's one connection to the device: made on a thread of its own by
// CeRapiInitEx, used by every call of the process one at a time, ended by
// CeRapiUninit. A connection that fails once stays failed until then:
// calls fail with WSAECONNRESET after a drop, WSAENOTCONN without a
// connection.
#pragma once

#include <rapi/rapi.h>

#include "RapiWire.h"

namespace rapipc {

// A connection attempt keeps trying until the device answers or the session
// ends: the caller's wait is the limit. Each try reads the device's port and
// secret afresh from where the device's start writes them, and waits this
// long at most for a peer that accepted the connection to finish the
// greeting.
const DWORD kGreetingTimeoutMs = 5000;
// The pause between tries while nothing answers.
const DWORD kRetryPauseMs = 200;

HRESULT BeginSession(RAPIINIT *init);
HRESULT EndSession();

// Carries out one request. False when the link failed (no session, a
// dropped connection, a reply that does not fit the request); `error` is
// then the link's error, a Winsock code. The device's own failures come
// back as a reply.
bool Call(const rapiwire::Request &request, rapiwire::Reply &reply, int &error);

// The error that CeGetLastError reports on this thread.
void SetDeviceError(DWORD error);
DWORD DeviceError();

// Call, with the device's or the link's error recorded for CeGetLastError.
bool Perform(const rapiwire::Request &request, rapiwire::Reply &reply);

// A text of the caller as the wire carries it; false (with the error
// recorded) for a missing or over-long one.
bool TextArgument(LPCWSTR text, rapiwire::Text &out);

}  // namespace rapipc
