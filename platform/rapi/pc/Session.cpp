// Winsock before <windows.h>, which Session.h brings.
#include "LinkSocket.h"

#include <ws2tcpip.h>

#include "LinkProof.h"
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

// The device's RAPI port and secret, as its latest start wrote them in two
// files, named by MV_RAPI_DEVICE_FILES without their extensions ".rapi-port"
// and ".rapi-secret". Port 0 or an empty secret: no device is known.
struct DeviceAddress {
    u_short Port = 0;
    std::string Secret;
};

// The first line of a small file; empty when it cannot be read.
std::string FirstLine(const std::wstring &path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    char text[rapiwire::kSecretLength + 4] = {};
    DWORD got = 0;
    BOOL read = ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    std::string line(text, read ? got : 0);
    SecureZeroMemory(text, sizeof text);
    return line.substr(0, line.find_first_of("\r\n"));
}

bool AllOf(const std::string &text, const char *digits)
{
    return !text.empty() && text.find_first_not_of(digits) == std::string::npos;
}

DeviceAddress CurrentDeviceAddress()
{
    DeviceAddress address;
    wchar_t files[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"MV_RAPI_DEVICE_FILES", files, MAX_PATH - 16);
    if (length == 0 || length >= MAX_PATH - 16)
        return address;
    std::string port = FirstLine(std::wstring(files) + L".rapi-port");
    std::string secret = FirstLine(std::wstring(files) + L".rapi-secret");
    unsigned long number = port.size() <= 5 && AllOf(port, "0123456789") ? std::stoul(port) : 0;
    if (number > 0 && number <= 65535 && secret.size() == rapiwire::kSecretLength &&
        AllOf(secret, "0123456789abcdef")) {
        address.Port = static_cast<u_short>(number);
        address.Secret = secret;
    }
    SecureZeroMemory(&secret[0], secret.size());
    return address;
}

// Waits for one of the socket's network events or the cancel event. 0 when
// the events came, else WSAETIMEDOUT or WSAEINTR (cancelled).
int WaitForSocket(SOCKET socket, long events, DWORD timeoutMs, WSANETWORKEVENTS &happened)
{
    rapilink::SocketEvents watch(socket, events);
    HANDLE either[2] = {watch.Event(), g_CancelEvent};
    DWORD woken = WaitForMultipleObjects(2, either, FALSE, timeoutMs);
    if (woken == WAIT_OBJECT_0)
        return WSAEnumNetworkEvents(socket, watch.Event(), &happened) == 0 ? 0
                                                                           : WSAGetLastError();
    return woken == WAIT_OBJECT_0 + 1 ? WSAEINTR : WSAETIMEDOUT;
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

// A greeting message of the device, before the device has proved itself:
// small, and all of it before the deadline.
int ReceiveGreeting(SOCKET socket, ULONGLONG deadline, rapiwire::Reply &answer)
{
    ULONGLONG now = GetTickCount64();
    WSANETWORKEVENTS happened = {};
    int error = now < deadline ? WaitForSocket(socket, FD_READ | FD_CLOSE,
                                               static_cast<DWORD>(deadline - now), happened)
                               : WSAETIMEDOUT;
    rapiwire::Bytes body;
    if (error != 0 || !rapilink::ReceiveGreeting(socket, deadline, body, error))
        return error;
    return rapiwire::DecodeReply(body.data(), body.size(), answer) ? 0 : WSAECONNREFUSED;
}

// The challenge both ways: the device proves that it knows the secret before
// the PC proves it in turn, and neither sends the secret itself; anything
// else on the port is not the device.
int Greet(SOCKET socket, const std::string &secret)
{
    rapilink::PrepareConnection(socket, kGreetingTimeoutMs);
    const ULONGLONG deadline = GetTickCount64() + kGreetingTimeoutMs;
    rapiwire::Bytes pcChallenge, deviceChallenge, deviceProof, expected, ownProof;
    rapiwire::Reply answer, welcome;
    int error = 0;
    if (!rapilink::RandomBytes(rapiwire::kChallengeLength, pcChallenge))
        return WSAEPROVIDERFAILEDINIT;
    if (!rapilink::SendFrame(socket, rapiwire::EncodeRequest(rapiwire::Hello(pcChallenge)), error) ||
        (error = ReceiveGreeting(socket, deadline, answer)) != 0)
        return error;
    bool deviceProved =
        rapiwire::ReadHelloAnswer(answer, deviceChallenge, deviceProof) &&
        rapilink::MakeProof(secret, rapiwire::DeviceProof, pcChallenge, deviceChallenge,
                            expected) &&
        rapiwire::SameProof(deviceProof, expected) &&
        rapilink::MakeProof(secret, rapiwire::PcProof, pcChallenge, deviceChallenge, ownProof);
    if (!deviceProved)
        return WSAECONNREFUSED;
    if (!rapilink::SendFrame(socket, rapiwire::EncodeRequest(rapiwire::Prove(ownProof)), error) ||
        (error = ReceiveGreeting(socket, deadline, welcome)) != 0)
        return error;
    return rapiwire::IsWelcome(welcome) ? 0 : WSAECONNREFUSED;
}

// Tries until a device answers or the session ends. A device that is still
// starting refuses or stays silent; one not started yet has written no port:
// each is tried again, the port and the secret read afresh, so that a device
// started, or started again, after this program is reached.
HRESULT Connect(SOCKET &connected)
{
    if (!rapilink::StartSockets())
        return HRESULT_FROM_WIN32(WSASYSNOTREADY);
    for (;;) {
        DeviceAddress device = CurrentDeviceAddress();
        SOCKET socket = INVALID_SOCKET;
        int error = device.Port == 0 ? WSAECONNREFUSED : TryConnect(device.Port, socket);
        if (error == 0) {
            error = Greet(socket, device.Secret);
            SecureZeroMemory(&device.Secret[0], device.Secret.size());
            if (error == 0) {
                rapilink::PrepareConnection(socket, rapiwire::kReplyTimeoutMs);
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
