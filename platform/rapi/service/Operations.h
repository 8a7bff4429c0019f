// The device's side of each RAPI call.
#pragma once

#include "LinkSocket.h"

#include <windows.h>

#include <set>

namespace rapisvc {

// The handles one connection opened: the only ones it may use or close,
// all closed when it ends.
class HandleTable {
public:
    ~HandleTable();
    void Add(HANDLE handle);
    // The handle for a value the PC sent, or nullptr when it is not one of
    // this connection's.
    HANDLE Find(uint32_t value) const;
    bool Close(uint32_t value);

private:
    std::set<uint32_t> handles_;
};

// Carries out one request of the PC connected on `pc`, which the call
// watches while it waits for an invocation.
rapiwire::Reply Carry(const rapiwire::Request &request, HandleTable &handles, SOCKET pc);

}  // namespace rapisvc
