#include "LinkSocket.h"

#include <ws2tcpip.h>

namespace rapilink {

namespace {

// The most one send or recv is asked to move.
const size_t kMaxCall = 1 << 20;

// A send or recv that fails with the socket's time-out reports
// WSAETIMEDOUT; one that moves nothing means the peer has closed.
int CallError(int result)
{
    return result == 0 ? WSAECONNRESET : WSAGetLastError();
}

bool SendAll(SOCKET socket, const uint8_t* data, size_t size, int& error)
{
    while (size > 0) {
        int chunk = size > kMaxCall ? static_cast<int>(kMaxCall) : static_cast<int>(size);
        int sent = send(socket, reinterpret_cast<const char*>(data), chunk, 0);
        if (sent <= 0) {
            error = CallError(sent);
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Waits until the socket has bytes to read (or has closed) or the deadline
// passes.
int WaitReadable(SOCKET socket, ULONGLONG deadline)
{
    ULONGLONG now = GetTickCount64();
    if (now >= deadline)
        return WSAETIMEDOUT;
    ULONGLONG left = deadline - now;
    timeval wait = {static_cast<long>(left / 1000), static_cast<long>(left % 1000 * 1000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    int ready = select(0, &readable, nullptr, nullptr, &wait);
    return ready > 0 ? 0 : ready == 0 ? WSAETIMEDOUT : WSAGetLastError();
}

// With a deadline (a GetTickCount64 value), every byte must come before it;
// without one (0), each recv waits as long as the socket's time-out.
bool ReceiveAll(SOCKET socket, uint8_t* data, size_t size, int& error, ULONGLONG deadline = 0)
{
    while (size > 0) {
        if (deadline != 0 && (error = WaitReadable(socket, deadline)) != 0)
            return false;
        int chunk = size > kMaxCall ? static_cast<int>(kMaxCall) : static_cast<int>(size);
        int got = recv(socket, reinterpret_cast<char*>(data), chunk, 0);
        if (got <= 0) {
            error = CallError(got);
            return false;
        }
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The body of a frame whose header has come, if it is no longer than the
// limit.
bool ReceiveBody(SOCKET socket, const uint8_t header[4], rapiwire::Bytes& body, int& error,
                 uint32_t limit = rapiwire::kMaxFrame, ULONGLONG deadline = 0)
{
    uint32_t length = 0;
    if (!rapiwire::ReadFrameLength(header, length, limit)) {
        error = WSAEMSGSIZE;
        return false;
    }
    body.resize(length);
    return ReceiveAll(socket, body.data(), length, error, deadline);
}

} // namespace

bool StartSockets()
{
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

void PrepareConnection(SOCKET socket, DWORD timeoutMs)
{
    // Winsock takes the time-outs in milliseconds; 0 would wait for ever.
    DWORD limit = timeoutMs == 0 ? 1 : timeoutMs;
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&limit), sizeof limit);
    BOOL noDelay = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
}

bool SendFrame(SOCKET socket, const rapiwire::Bytes& body, int& error)
{
    rapiwire::Bytes frame = rapiwire::Frame(body);
    return SendAll(socket, frame.data(), frame.size(), error);
}

bool ReceiveFrame(SOCKET socket, rapiwire::Bytes& body, int& error)
{
    uint8_t header[4];
    return ReceiveAll(socket, header, sizeof header, error) &&
           ReceiveBody(socket, header, body, error);
}

bool ReceiveNextFrame(SOCKET socket, rapiwire::Bytes& body, int& error)
{
    uint8_t header[4];
    size_t have = 0;
    while (have < sizeof header) {
        int got = recv(socket, reinterpret_cast<char*>(header + have),
                       static_cast<int>(sizeof header - have), 0);
        if (got > 0) {
            have += static_cast<size_t>(got);
            continue;
        }
        // Silence before the frame has begun is no failure: wait again.
        if (got < 0 && have == 0 && WSAGetLastError() == WSAETIMEDOUT)
            continue;
        error = CallError(got);
        return false;
    }
    return ReceiveBody(socket, header, body, error);
}
bool ReceiveGreeting(SOCKET socket, ULONGLONG deadline, rapiwire::Bytes& body, int& error)
{
    uint8_t header[4];
    return ReceiveAll(socket, header, sizeof header, error, deadline) &&
           ReceiveBody(socket, header, body, error, rapiwire::kMaxGreetingBody, deadline);
}

SocketEvents::SocketEvents(SOCKET socket, long events) : socket_(socket), event_(WSACreateEvent())
{
    WSAEventSelect(socket_, event_, events);
}

SocketEvents::~SocketEvents()
{
    WSAEventSelect(socket_, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(socket_, FIONBIO, &blocking);
    WSACloseEvent(event_);
}

void CloseAtOnce(SOCKET socket)
{
    linger reset = {1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof reset);
    closesocket(socket);
}

} // namespace rapilink
