// One PC connected to the device: its requests carried out in order on a
// thread of its own, with the handles it opened closed when it goes.
#pragma once

#include "LinkSocket.h"

#include <string>

namespace rapisvc {

// Takes over the socket; runs until the PC disconnects or breaks the
// protocol. A PC that does not show the service's secret first is refused.
void ServeConnection(SOCKET socket, const std::string &secret);

}  // namespace rapisvc
