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

// Readies a connected socket: each send and receive on it may wait at most
// timeoutMs, and each frame goes out as soon as it is written (a request
// and its reply alternate, so waiting to fill a packet only delays both).
void PrepareConnection(SOCKET socket, DWORD timeoutMs);

// A frame whose announced length exceeds the limit is an error
// (WSAEMSGSIZE); a peer that closes is WSAECONNRESET, one that is silent
// past the socket's time-out WSAETIMEDOUT.
bool SendFrame(SOCKET socket, const rapiwire::Bytes& body, int& error);
bool ReceiveFrame(SOCKET socket, rapiwire::Bytes& body, int& error);
// The same, except that the peer may stay silent for as long as it stays
// connected before the frame begins (a PC that has nothing to ask).
bool ReceiveNextFrame(SOCKET socket, rapiwire::Bytes& body, int& error);

// A frame of the greeting, from a peer that has not proved itself yet: at
// most kMaxGreetingBody bytes, all of it before `deadline` (a GetTickCount64
// value), however the peer spaces its bytes.
bool ReceiveGreeting(SOCKET socket, ULONGLONG deadline, rapiwire::Bytes& body, int& error);

// While it lives, Event() is set by the socket's network events of the given
// kinds (FD_CLOSE, FD_READ, ...), for a wait beside other handles; the socket
// is in blocking mode again when it ends.
class SocketEvents {
public:
    SocketEvents(SOCKET socket, long events);
    ~SocketEvents();
    SocketEvents(const SocketEvents&) = delete;
    SocketEvents& operator=(const SocketEvents&) = delete;
    HANDLE Event() const { return event_; }

private:
    SOCKET socket_;
    WSAEVENT event_;
};

// Closes at once, with a reset, so that a peer blocked on the connection
// fails instead of waiting.
void CloseAtOnce(SOCKET socket);

} // namespace rapilink
