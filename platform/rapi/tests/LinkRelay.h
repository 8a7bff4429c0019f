// Loopback sockets and a relay that stands between the PC and the device's
// service, for the tests that break the link on purpose.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>

// The device's RAPI port and secret, as its start wrote them in the files
// that the Wine runner names (MV_RAPI_DEVICE_FILES).
u_short ServicePort();
std::string ServiceSecret();
// Points the PC side's next connect at files of the test's own, as a
// device's start would write them: this port with the device's secret, or
// these texts (an empty one: no such file). PointLinkAtTheDevice goes back
// to the device's own files.
void SetServicePort(u_short port);
void PointLinkAt(const std::string &port, const std::string &secret);
void PointLinkAtTheDevice();

// A loopback socket listening on `port` (0: any free one) or connected to
// it; INVALID_SOCKET when that fails.
SOCKET LoopbackSocket(u_short port, bool listening);
u_short PortOf(SOCKET s);
// A free loopback port, found by binding it and letting it go.
u_short FreePort();

// Passes bytes both ways between the PC and the device until the test cuts
// the connection as a cable pulled out would: at once, or at the PC's next
// request, which then never reaches the device.
class Relay {
public:
    // Listens on `port` (0: any free one) and relays to the device's port.
    explicit Relay(u_short device, u_short port = 0);
    ~Relay();
    u_short Port() const { return PortOf(listener_); }
    // Set each time bytes went from the PC to the device.
    HANDLE Forwarded() const { return forwarded_; }
    void Cut();
    void CutAtNextRequest() { cutAtNextRequest_ = true; }

private:
    void Run();

    u_short device_;
    SOCKET listener_;
    std::atomic<SOCKET> pc_{INVALID_SOCKET}, deviceSocket_{INVALID_SOCKET};
    std::atomic<bool> cut_{false}, cutAtNextRequest_{false};
    HANDLE forwarded_;
    std::thread thread_;
};
