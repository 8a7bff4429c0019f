#include "LinkRelay.h"

#include <ws2tcpip.h>

#include <stdlib.h>

#include <string>

u_short ServicePort()
{
    char text[16] = {};
    GetEnvironmentVariableA("MV_RAPI_PORT", text, sizeof text);
    return static_cast<u_short>(atoi(text));
}

void SetServicePort(u_short port)
{
    SetEnvironmentVariableA("MV_RAPI_PORT", std::to_string(port).c_str());
}

SOCKET LoopbackSocket(u_short port, bool listening)
{
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started)
        return INVALID_SOCKET;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    bool ok = listening ? bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                              listen(s, 1) == 0
                        : connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (!ok) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

u_short PortOf(SOCKET s)
{
    sockaddr_in address = {};
    int length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

u_short FreePort()
{
    SOCKET probe = LoopbackSocket(0, true);
    u_short port = PortOf(probe);
    closesocket(probe);
    return port;
}

Relay::Relay(u_short device, u_short port)
    : device_(device), listener_(LoopbackSocket(port, true))
{
    forwarded_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = std::thread([this] { Run(); });
}

Relay::~Relay()
{
    Cut();
    closesocket(listener_);
    thread_.join();
    CloseHandle(forwarded_);
}

namespace {

// Closing after this resets the connection, as one that breaks does.
void ResetOnClose(SOCKET s)
{
    linger reset = {1, 0};
    setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<char *>(&reset), sizeof reset);
}

} // namespace

void Relay::Cut()
{
    cut_ = true;
    for (SOCKET s : {pc_.load(), deviceSocket_.load()}) {
        if (s != INVALID_SOCKET) {
            ResetOnClose(s);
            shutdown(s, SD_BOTH);
        }
    }
}

void Relay::Run()
{
    SOCKET pc = accept(listener_, nullptr, nullptr);
    SOCKET device = pc == INVALID_SOCKET ? INVALID_SOCKET : LoopbackSocket(device_, false);
    pc_ = pc;
    deviceSocket_ = device;
    char buffer[65536];
    while (!cut_ && pc != INVALID_SOCKET && device != INVALID_SOCKET) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(pc, &readable);
        FD_SET(device, &readable);
        timeval tick = {0, 50000};
        if (select(0, &readable, nullptr, nullptr, &tick) < 0)
            break;
        bool ok = true;
        for (SOCKET from : {pc, device}) {
            if (!ok || !FD_ISSET(from, &readable))
                continue;
            int got = recv(from, buffer, sizeof buffer, 0);
            if (got > 0 && from == pc && cutAtNextRequest_) {
                cut_ = true;
                break;
            }
            SOCKET to = from == pc ? device : pc;
            ok = got > 0 && send(to, buffer, got, 0) == got;
            if (ok && from == pc)
                SetEvent(forwarded_);
        }
        if (!ok)
            break;
    }
    pc_ = INVALID_SOCKET;
    deviceSocket_ = INVALID_SOCKET;
    for (SOCKET s : {pc, device}) {
        if (s == INVALID_SOCKET)
            continue;
        if (cut_)
            ResetOnClose(s);
        closesocket(s);
    }
}
