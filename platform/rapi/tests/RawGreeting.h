// The link's greeting done by hand on a connection of the test's own, to see
// what the device's service does with a PC that greets well, badly or not
// at all.
#pragma once

#include <winsock2.h>

#include "RapiWire.h"

#include <string>

// One frame of the test's own; false when it could not be sent whole.
bool SendBody(SOCKET s, const rapiwire::Bytes &body);

// The peer's next frame within `ms`: "frame", "closed" (the peer closed or
// reset the connection) or "silent" (nothing came in time).
std::string ReceiveBody(SOCKET s, DWORD ms, rapiwire::Bytes &body);

// How the PC of the test proves itself once the device has answered.
enum class PcProves { WithTheSecret, WithAnotherSecret, WithTheDevicesOwnProof, NotAtAll };

// Greets the service on `port` as a PC that holds `secret`, checks the
// device's proof with it and proves itself as told; the outcome is "welcome", or what went otherwise ("no answer:
// closed", "the device did not prove the secret", "after the proof: closed",
// ...). With `kept`, a welcomed connection is handed over open.
std::string Greet(u_short port, const std::string &secret, PcProves proves,
                  SOCKET *kept = nullptr);

// A connection past its greeting with the device's own secret, where the
// service waits for requests; INVALID_SOCKET when the greeting failed.
SOCKET GreetedSocket(u_short port);
