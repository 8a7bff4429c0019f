#include "LinkRelay.h"

#include <ws2tcpip.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

// The files that the runner named, taken before any test points elsewhere.
const std::wstring &DeviceFiles()
{
    static const std::wstring files = [] {
        wchar_t text[MAX_PATH] = {};
        GetEnvironmentVariableW(L"MV_RAPI_DEVICE_FILES", text, MAX_PATH);
        return std::wstring(text);
    }();
    return files;
}

std::string FirstLine(const std::wstring &path)
{
    std::string text;
    FILE *file = _wfopen(path.c_str(), L"rb");
    if (file) {
        char line[128] = {};
        if (fgets(line, sizeof line, file))
            text = line;
        fclose(file);
    }
    return text.substr(0, text.find_first_of("\r\n"));
}

void WriteOrRemove(const std::wstring &path, const std::string &text)
{
    if (text.empty()) {
        DeleteFileW(path.c_str());
        return;
    }
    FILE *file = _wfopen(path.c_str(), L"wb");
    if (file) {
        fprintf(file, "%s\n", text.c_str());
        fclose(file);
    }
}

} // namespace

u_short ServicePort()
{
    return static_cast<u_short>(atoi(FirstLine(DeviceFiles() + L".rapi-port").c_str()));
}

std::string ServiceSecret()
{
    return FirstLine(DeviceFiles() + L".rapi-secret");
}

void SetServicePort(u_short port)
{
    PointLinkAt(std::to_string(port), ServiceSecret());
}

void PointLinkAt(const std::string &port, const std::string &secret)
{
    DeviceFiles();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring files =
        std::wstring(temp) + L"mv_link_" + std::to_wstring(GetCurrentProcessId());
    WriteOrRemove(files + L".rapi-port", port);
    WriteOrRemove(files + L".rapi-secret", secret);
    SetEnvironmentVariableW(L"MV_RAPI_DEVICE_FILES", files.c_str());
}

void PointLinkAtTheDevice()
{
    SetEnvironmentVariableW(L"MV_RAPI_DEVICE_FILES", DeviceFiles().c_str());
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
