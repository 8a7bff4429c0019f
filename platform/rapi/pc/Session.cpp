// Winsock before <windows.h>, which Session.h brings.
#include "LinkSocket.h"

#include <ws2tcpip.h>

#include "Session.h"

#include <mutex>
#include <string>

namespace rapipc {

namespace {

// Failed: the attempt to connect failed; Dropped: a connection that was
// made failed later.
enum SessionState { NoSession, Connecting, Connected, Failed, Dropped };

// g_StateLock guards the state, the socket and the records below; g_CallLock
// keeps one call on the connection at a time and is taken first.
std::mutex g_StateLock;
std::mutex g_CallLock;
SessionState g_State = NoSession;
SOCKET g_Socket = INVALID_SOCKET;
RAPIINIT *g_InitRecord = nullptr;
HANDLE g_InitEvent = nullptr;
HANDLE g_CancelEvent = nullptr;
HANDLE g_ConnectThread = nullptr;
// Which session a connection attempt belongs to: an attempt that outlives
// its session touches nothing of the next one.
uintptr_t g_SessionNumber = 0;

thread_local DWORD t_DeviceError = 0;

// The device's port, as the PC's start-up gave it; 0 when none is known.
u_short DevicePort()
{
    wchar_t text[16] = {};
    DWORD length = GetEnvironmentVariableW(L"MV_RAPI_PORT", text, 16);
    if (length == 0 || length >= 16)
        return 0;
    unsigned long port = wcstoul(text, nullptr, 10);
    return port > 0 && port <= 65535 ? static_cast<u_short>(port) : 0;
}

// Waits for one of the socket's network events or the cancel event. 0 when
// the events came, else WSAETIMEDOUT or WSAEINTR (cancelled).
int WaitForSocket(SOCKET socket, long events, DWORD timeoutMs, WSANETWORKEVENTS &happened)
{
    WSAEVENT event = WSACreateEvent();
    WSAEventSelect(socket, event, events);
    HANDLE either[2] = {event, g_CancelEvent};
    DWORD woken = WaitForMultipleObjects(2, either, FALSE, timeoutMs);
    int result = 0;
    if (woken == WAIT_OBJECT_0)
        WSAEnumNetworkEvents(socket, event, &happened);
    else
        result = woken == WAIT_OBJECT_0 + 1 ? WSAEINTR : WSAETIMEDOUT;
    WSAEventSelect(socket, nullptr, 0);
    WSACloseEvent(event);
    u_long blocking = 0;
    ioctlsocket(socket, FIONBIO, &blocking);
    return result;
}

// One try: 0 with the socket connected, or the error. A refusal ends the
// try at once.
int TryConnect(u_short port, SOCKET &connected)
{
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET)
        return WSAGetLastError();
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, rapilink::kLoopback, &address.sin_addr);
    u_long nonBlocking = 1;
    ioctlsocket(socket, FIONBIO, &nonBlocking);
    int error = 0;
    if (connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        error = WSAGetLastError();
    WSANETWORKEVENTS happened = {};
    if (error == 0)
        error = WaitForSocket(socket, FD_CONNECT, kGreetingTimeoutMs, happened);
    if (error == 0)
        error = happened.iErrorCode[FD_CONNECT_BIT];
    if (error != 0) {
        closesocket(socket);
        return error;
    }
    connected = socket;
    return 0;
}

// The link's secret, as the PC's start-up handed it over with the port;
// empty when none is known, which no device accepts.
std::string DeviceSecret()
{
    char text[rapiwire::kSecretLength + 2] = {};
    DWORD length = GetEnvironmentVariableA("MV_RAPI_SECRET", text, sizeof text);
    return length == rapiwire::kSecretLength ? std::string(text, length) : std::string();
}

// Both sides name the link and its version first, and the PC shows the
// device's secret; anything else on the port is not a device.
int Greet(SOCKET socket, const std::string &secret)
{
    rapilink::PrepareConnection(socket, kGreetingTimeoutMs);
    int error = 0;
    if (!rapilink::SendFrame(socket, rapiwire::EncodeRequest(rapiwire::Hello(secret)), error))
        return error;
    WSANETWORKEVENTS happened = {};
    error = WaitForSocket(socket, FD_READ | FD_CLOSE, kGreetingTimeoutMs, happened);
    rapiwire::Bytes body;
    if (error != 0 || !rapilink::ReceiveFrame(socket, body, error))
        return error;
    rapiwire::Reply answer;
    bool matches = rapiwire::DecodeReply(body.data(), body.size(), answer) &&
                   rapiwire::IsHelloAnswer(answer);
    return matches ? 0 : WSAECONNREFUSED;
}

// Tries until a device answers or the session ends. A device that is still
// starting refuses or stays silent; one whose port is not known yet has none:
// each is tried again, the port and the secret read afresh.
HRESULT Connect(SOCKET &connected)
{
    if (!rapilink::StartSockets())
        return HRESULT_FROM_WIN32(WSASYSNOTREADY);
    for (;;) {
        u_short port = DevicePort();
        SOCKET socket = INVALID_SOCKET;
        int error = port == 0 ? WSAECONNREFUSED : TryConnect(port, socket);
        if (error == 0) {
            error = Greet(socket, DeviceSecret());
            if (error == 0) {
                rapilink::PrepareConnection(socket, kReplyTimeoutMs);
                connected = socket;
                return S_OK;
            }
            rapilink::CloseAtOnce(socket);
        }
        if (error == WSAEINTR || WaitForSingleObject(g_CancelEvent, kRetryPauseMs) == WAIT_OBJECT_0)
            return E_ABORT;
    }
}

DWORD WINAPI ConnectThread(void *session)
{
    SOCKET socket = INVALID_SOCKET;
    HRESULT result = Connect(socket);
    std::lock_guard<std::mutex> lock(g_StateLock);
    if (reinterpret_cast<uintptr_t>(session) != g_SessionNumber || g_State != Connecting) {
        if (socket != INVALID_SOCKET)
            rapilink::CloseAtOnce(socket);
        return 0;
    }
    g_Socket = socket;
    g_State = SUCCEEDED(result) ? Connected : Failed;
    g_InitRecord->hrRapiInit = result;
    SetEvent(g_InitEvent);
    return 0;
}

void CloseHandleOnce(HANDLE &handle)
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

// The connection failed during a call: it stays failed until the session ends.
void Drop(SOCKET socket)
{
    std::lock_guard<std::mutex> lock(g_StateLock);
    if (g_Socket == socket) {
        rapilink::CloseAtOnce(socket);
        g_Socket = INVALID_SOCKET;
        g_State = Dropped;
    }
}

}  // namespace

HRESULT BeginSession(RAPIINIT *init)
{
    if (!init || init->cbSize != sizeof(RAPIINIT))
        return E_INVALIDARG;
    std::lock_guard<std::mutex> lock(g_StateLock);
    if (g_State != NoSession)
        return CERAPI_E_ALREADYINITIALIZED;
    g_InitEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_CancelEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ++g_SessionNumber;
    void *session = reinterpret_cast<void *>(g_SessionNumber);
    g_ConnectThread = g_InitEvent && g_CancelEvent
                          ? CreateThread(nullptr, 0, ConnectThread, session, 0, nullptr)
                          : nullptr;
    if (!g_ConnectThread) {
        CloseHandleOnce(g_InitEvent);
        CloseHandleOnce(g_CancelEvent);
        return HRESULT_FROM_WIN32(GetLastError());
    }
    g_InitRecord = init;
    init->heRapiInit = HandleToULong(g_InitEvent);
    init->hrRapiInit = E_PENDING;
    g_State = Connecting;
    return S_OK;
}

HRESULT EndSession()
{
    {
        std::lock_guard<std::mutex> lock(g_StateLock);
        if (g_State == NoSession)
            return E_FAIL;
        SetEvent(g_CancelEvent);
        // A call waiting for the device fails at once.
        if (g_Socket != INVALID_SOCKET)
            shutdown(g_Socket, SD_BOTH);
    }
    // The attempt watches the cancel event, so this ends promptly.
    WaitForSingleObject(g_ConnectThread, kGreetingTimeoutMs + 1000);
    std::lock_guard<std::mutex> calls(g_CallLock);
    std::lock_guard<std::mutex> lock(g_StateLock);
    if (g_Socket != INVALID_SOCKET)
        rapilink::CloseAtOnce(g_Socket);
    g_Socket = INVALID_SOCKET;
    CloseHandleOnce(g_ConnectThread);
    CloseHandleOnce(g_InitEvent);
    CloseHandleOnce(g_CancelEvent);
    g_InitRecord = nullptr;
    g_State = NoSession;
    ++g_SessionNumber;
    return S_OK;
}

bool Call(const rapiwire::Request &request, rapiwire::Reply &reply, int &error)
{
    std::lock_guard<std::mutex> calls(g_CallLock);
    SOCKET socket;
    {
        std::lock_guard<std::mutex> lock(g_StateLock);
        if (g_State != Connected) {
            error = g_State == Dropped ? WSAECONNRESET : WSAENOTCONN;
            return false;
        }
        socket = g_Socket;
    }
    rapiwire::Bytes body;
    if (!rapilink::SendFrame(socket, rapiwire::EncodeRequest(request), error) ||
        !rapilink::ReceiveFrame(socket, body, error)) {
        Drop(socket);
        return false;
    }
    if (!rapiwire::DecodeReply(body.data(), body.size(), reply) ||
        reply.Operation != request.Operation) {
        error = WSAECONNABORTED;
        Drop(socket);
        return false;
    }
    return true;
}

void SetDeviceError(DWORD error)
{
    t_DeviceError = error;
}

DWORD DeviceError()
{
    return t_DeviceError;
}

bool Perform(const rapiwire::Request &request, rapiwire::Reply &reply)
{
    int error = 0;
    if (!Call(request, reply, error)) {
        SetDeviceError(static_cast<DWORD>(error));
        return false;
    }
    SetDeviceError(reply.LastError);
    return true;
}

bool TextArgument(LPCWSTR text, rapiwire::Text &out)
{
    if (!text) {
        SetDeviceError(ERROR_INVALID_PARAMETER);
        return false;
    }
    size_t length = wcslen(text);
    if (length > rapiwire::kMaxText) {
        SetDeviceError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    out.assign(text, length);
    return true;
}

}  // namespace rapipc
