// The service's listening socket on the loopback address.
#pragma once

namespace rapisvc {

// Makes the link's secret, listens on 127.0.0.1 at a free port of the
// system's choice, announces both once it listens, and serves each PC that
// shows the secret on a thread of its own until the stop event is set. Returns the program's exit code: 0 after a
// stop, non-zero when it could not listen or another service runs.
int Serve();

}  // namespace rapisvc
