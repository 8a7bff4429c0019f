#include "Listener.h"

#include "Connection.h"
#include "ServiceControl.h"

#include <ws2tcpip.h>

namespace rapisvc {

namespace {

// Made once the service starts, before it listens; read-only afterwards.
std::string g_Secret;

SOCKET Listen(unsigned &listening)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return INVALID_SOCKET;
    BOOL exclusive = TRUE;
    setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&exclusive),
               sizeof exclusive);
    // The loopback address only: the PC of this link is on the same machine,
    // and nothing from outside reaches the device's files and programs.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, rapilink::kLoopback, &address.sin_addr);
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        closesocket(listener);
        return INVALID_SOCKET;
    }
    listening = ntohs(address.sin_port);
    return listener;
}

DWORD WINAPI ConnectionThread(void *parameter)
{
    ServeConnection(static_cast<SOCKET>(reinterpret_cast<UINT_PTR>(parameter)), g_Secret);
    return 0;
}

void AcceptOne(SOCKET listener)
{
    SOCKET accepted = accept(listener, nullptr, nullptr);
    if (accepted == INVALID_SOCKET)
        return;
    if (!TakeGreetingPlace()) {
        rapilink::CloseAtOnce(accepted);
        return;
    }
    // An accepted socket inherits the listener's event selection and
    // non-blocking mode; the connection's thread works in blocking mode.
    WSAEventSelect(accepted, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(accepted, FIONBIO, &blocking);
    HANDLE thread = CreateThread(nullptr, 0, ConnectionThread,
                                 reinterpret_cast<void *>(static_cast<UINT_PTR>(accepted)), 0,
                                 nullptr);
    if (thread) {
        CloseHandle(thread);
        return;
    }
    rapilink::CloseAtOnce(accepted);
    GiveBackGreetingPlace();
}

}  // namespace

int Serve()
{
    HANDLE instance = CreateMutexW(nullptr, TRUE, kInstanceMutex);
    if (!instance || GetLastError() == ERROR_ALREADY_EXISTS)
        return 2;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, kStopEvent);
    g_Secret = MakeSecret();
    unsigned listening = 0;
    SOCKET listener = stop && !g_Secret.empty() && rapilink::StartSockets() ? Listen(listening)
                                                                          : INVALID_SOCKET;
    if (listener == INVALID_SOCKET)
        return 3;
    ResetEvent(stop);
    WSAEVENT incoming = WSACreateEvent();
    WSAEventSelect(listener, incoming, FD_ACCEPT);
    AnnounceReady(listening, g_Secret);
    HANDLE either[2] = {stop, incoming};
    // The service runs for as long as the device does: until it is stopped.
    while (WaitForMultipleObjects(2, either, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        WSAResetEvent(incoming);
        AcceptOne(listener);
    }
    closesocket(listener);
    return 0;
}

}  // namespace rapisvc
