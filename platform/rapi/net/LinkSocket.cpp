#include "LinkSocket.h"

namespace rapilink {

namespace {

// Waits until the socket can be read (or written) or the time runs out.
bool WaitReady(SOCKET socket, bool forWriting, DWORD timeoutMs, int& error)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(socket, &set);
    timeval limit = {static_cast<long>(timeoutMs / 1000), static_cast<long>(timeoutMs % 1000) * 1000};
    timeval* wait = timeoutMs == INFINITE ? nullptr : &limit;
    int ready = forWriting ? select(0, nullptr, &set, nullptr, wait)
                           : select(0, &set, nullptr, nullptr, wait);
    if (ready > 0)
        return true;
    error = ready == 0 ? WSAETIMEDOUT : WSAGetLastError();
    return false;
}

bool SendAll(SOCKET socket, const uint8_t* data, size_t size, DWORD timeoutMs, int& error)
{
    while (size > 0) {
        if (!WaitReady(socket, true, timeoutMs, error))
            return false;
        int chunk = size > 65536 ? 65536 : static_cast<int>(size);
        int sent = send(socket, reinterpret_cast<const char*>(data), chunk, 0);
        if (sent <= 0) {
            error = sent == 0 ? WSAECONNRESET : WSAGetLastError();
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool ReceiveAll(SOCKET socket, uint8_t* data, size_t size, DWORD timeoutMs, int& error)
{
    while (size > 0) {
        if (!WaitReady(socket, false, timeoutMs, error))
            return false;
        int chunk = size > 65536 ? 65536 : static_cast<int>(size);
        int got = recv(socket, reinterpret_cast<char*>(data), chunk, 0);
        if (got <= 0) {
            error = got == 0 ? WSAECONNRESET : WSAGetLastError();
            return false;
        }
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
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

bool SendFrame(SOCKET socket, const rapiwire::Bytes& body, DWORD timeoutMs, int& error)
{
    rapiwire::Bytes frame = rapiwire::Frame(body);
    return SendAll(socket, frame.data(), frame.size(), timeoutMs, error);
}

bool ReceiveFrame(SOCKET socket, rapiwire::Bytes& body, DWORD firstByteTimeoutMs,
                  DWORD timeoutMs, int& error)
{
    uint8_t header[4];
    if (!WaitReady(socket, false, firstByteTimeoutMs, error) ||
        !ReceiveAll(socket, header, sizeof header, timeoutMs, error))
        return false;
    uint32_t length = 0;
    if (!rapiwire::ReadFrameLength(header, length)) {
        error = WSAEMSGSIZE;
        return false;
    }
    body.resize(length);
    return ReceiveAll(socket, body.data(), length, timeoutMs, error);
}

void CloseAtOnce(SOCKET socket)
{
    linger reset = {1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof reset);
    closesocket(socket);
}

} // namespace rapilink
