// The TCP side of the RAPI link, shared by rapi.dll on the PC and the RAPI
// service on the device: whole frames sent and received with time-outs, so
// that neither side waits for a peer that went away.
#pragma once

#include "RapiWire.h"

#include <winsock2.h>

namespace rapilink {

// Starts Winsock for the process (once; later calls only report).
bool StartSockets();

// The link listens on and connects to this address only.
const char kLoopback[] = "127.0.0.1";

// Time-out values in milliseconds; INFINITE waits as long as the peer is
// connected (the service between two requests of an idle PC).
bool SendFrame(SOCKET socket, const rapiwire::Bytes& body, DWORD timeoutMs, int& error);
// A frame whose announced length exceeds the limit is an error
// (WSAEMSGSIZE); a peer that closes is WSAECONNRESET, one that is silent
// past the time-out WSAETIMEDOUT.
bool ReceiveFrame(SOCKET socket, rapiwire::Bytes& body, DWORD firstByteTimeoutMs,
                  DWORD timeoutMs, int& error);

// Closes at once, with a reset, so that a peer blocked on the connection
// fails instead of waiting.
void CloseAtOnce(SOCKET socket);

} // namespace rapilink
