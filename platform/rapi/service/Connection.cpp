#include "Connection.h"

#include "Operations.h"

namespace rapisvc {

namespace {

// A PC has this long to name the link after connecting, and to finish a
// request it has begun or take a reply; between requests it may be silent
// for as long as it stays connected.
const DWORD kHelloTimeoutMs = 5000;
const DWORD kFrameTimeoutMs = 30000;

bool ReceiveRequest(SOCKET socket, bool idle, rapiwire::Request &request)
{
    rapiwire::Bytes body;
    int error = 0;
    bool received = idle ? rapilink::ReceiveNextFrame(socket, body, error)
                         : rapilink::ReceiveFrame(socket, body, error);
    return received && rapiwire::DecodeRequest(body.data(), body.size(), request);
}

bool SendReply(SOCKET socket, const rapiwire::Reply &reply)
{
    int error = 0;
    return rapilink::SendFrame(socket, rapiwire::EncodeReply(reply), error);
}

// The PC names the link and its version and shows the secret; the service
// answers in kind. A wrong greeting gets no answer at all.
bool Greet(SOCKET socket, const std::string &secret)
{
    rapiwire::Request hello;
    rapilink::PrepareConnection(socket, kHelloTimeoutMs);
    return ReceiveRequest(socket, false, hello) && rapiwire::IsHelloWithSecret(hello, secret) &&
           SendReply(socket, rapiwire::HelloAnswer());
}

}  // namespace

void ServeConnection(SOCKET socket, const std::string &secret)
{
    if (Greet(socket, secret)) {
        rapilink::PrepareConnection(socket, kFrameTimeoutMs);
        HandleTable handles;
        rapiwire::Request request;
        // A request that breaks the protocol ends the connection: nothing
        // after it can be trusted to be in step.
        while (ReceiveRequest(socket, true, request) &&
               SendReply(socket, Carry(request, handles))) {
            request = rapiwire::Request();
        }
    }
    rapilink::CloseAtOnce(socket);
}

}  // namespace rapisvc
