// One PC connected to the device: its requests carried out in order on a
// thread of its own, with the handles it opened closed when it goes.
#pragma once

#include "LinkSocket.h"

#include <string>

namespace rapisvc {

// Whether a new connection may greet: only a few connections at a time may
// be in their greeting, so that peers that never finish it cannot tie the
// service up. A true answer holds a place, which ServeConnection gives back
// once the greeting is over, or the caller when it serves no connection.
bool TakeGreetingPlace();
void GiveBackGreetingPlace();

// Takes over the socket and the greeting place taken for it; runs until the
// PC disconnects or breaks the protocol. A PC that does not prove first that
// it knows the service's secret is refused.
void ServeConnection(SOCKET socket, const std::string &secret);

}  // namespace rapisvc
