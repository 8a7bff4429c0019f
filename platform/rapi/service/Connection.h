// One PC connected to the device: its requests carried out in order on a
// thread of its own, with the handles it opened closed when it goes.
#pragma once

#include "LinkSocket.h"

namespace rapisvc {

// Takes over the socket; runs until the PC disconnects or breaks the
// protocol.
void ServeConnection(SOCKET socket);

}  // namespace rapisvc
