#include "Connection.h"

#include "LinkProof.h"
#include "Operations.h"

#include <atomic>

namespace rapisvc {

namespace {

using rapiwire::Bytes;

// A PC has this long for its whole greeting after connecting; once greeted,
// it has this long to finish a request it has begun or take a reply, and
// between requests it may be silent for as long as it stays connected.
const DWORD kGreetingTimeoutMs = 5000;
const DWORD kFrameTimeoutMs = 30000;
// A PC greets once per session; more at a time than this are not PCs.
const int kMostGreetings = 8;

std::atomic<int> g_Greetings{0};

bool ReceiveRequest(SOCKET socket, rapiwire::Request &request)
{
    Bytes body;
    int error = 0;
    return rapilink::ReceiveNextFrame(socket, body, error) &&
           rapiwire::DecodeRequest(body.data(), body.size(), request);
}

bool SendReply(SOCKET socket, const rapiwire::Reply &reply)
{
    int error = 0;
    return rapilink::SendFrame(socket, rapiwire::EncodeReply(reply), error);
}

bool ReceiveGreeting(SOCKET socket, ULONGLONG deadline, rapiwire::Request &request)
{
    Bytes body;
    int error = 0;
    return rapilink::ReceiveGreeting(socket, deadline, body, error) &&
           rapiwire::DecodeRequest(body.data(), body.size(), request);
}

// The challenge both ways: the PC's hello, the service's answer with its
// proof, the PC's proof, the welcome. A PC that fails a step, or does not
// finish in time, gets no answer more.
bool Greet(SOCKET socket, const std::string &secret)
{
    rapilink::PrepareConnection(socket, kGreetingTimeoutMs);
    const ULONGLONG deadline = GetTickCount64() + kGreetingTimeoutMs;
    rapiwire::Request hello, prove;
    Bytes pcChallenge, deviceChallenge, ownProof, pcProof, expected;
    return ReceiveGreeting(socket, deadline, hello) && rapiwire::ReadHello(hello, pcChallenge) &&
           rapilink::RandomBytes(rapiwire::kChallengeLength, deviceChallenge) &&
           rapilink::MakeProof(secret, rapiwire::DeviceProof, pcChallenge, deviceChallenge,
                               ownProof) &&
           SendReply(socket, rapiwire::HelloAnswer(deviceChallenge, ownProof)) &&
           ReceiveGreeting(socket, deadline, prove) && rapiwire::ReadProve(prove, pcProof) &&
           rapilink::MakeProof(secret, rapiwire::PcProof, pcChallenge, deviceChallenge,
                               expected) &&
           rapiwire::SameProof(pcProof, expected) && SendReply(socket, rapiwire::Welcome());
}

}  // namespace

bool TakeGreetingPlace()
{
    if (++g_Greetings <= kMostGreetings)
        return true;
    GiveBackGreetingPlace();
    return false;
}

void GiveBackGreetingPlace()
{
    --g_Greetings;
}

void ServeConnection(SOCKET socket, const std::string &secret)
{
    bool greeted = Greet(socket, secret);
    GiveBackGreetingPlace();
    if (greeted) {
        rapilink::PrepareConnection(socket, kFrameTimeoutMs);
        HandleTable handles;
        rapiwire::Request request;
        // A request that breaks the protocol ends the connection: nothing
        // after it can be trusted to be in step.
        while (ReceiveRequest(socket, request) &&
               SendReply(socket, Carry(request, handles, socket))) {
            request = rapiwire::Request();
        }
    }
    rapilink::CloseAtOnce(socket);
}

}  // namespace rapisvc
