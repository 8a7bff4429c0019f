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

bool ReceiveAll(SOCKET socket, uint8_t* data, size_t size, int& error)
{
    while (size > 0) {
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

// The body of a frame whose header has come.
bool ReceiveBody(SOCKET socket, const uint8_t header[4], rapiwire::Bytes& body, int& error)
{
    uint32_t length = 0;
    if (!rapiwire::ReadFrameLength(header, length)) {
        error = WSAEMSGSIZE;
        return false;
    }
    body.resize(length);
    return ReceiveAll(socket, body.data(), length, error);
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
void CloseAtOnce(SOCKET socket)
{
    linger reset = {1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof reset);
    closesocket(socket);
}

} // namespace rapilink
