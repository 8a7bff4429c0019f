#include "RawGreeting.h"

#include "LinkProof.h"
#include "LinkRelay.h"

using rapiwire::Bytes;

bool SendBody(SOCKET s, const Bytes &body)
{
    Bytes frame = rapiwire::Frame(body);
    return send(s, reinterpret_cast<const char *>(frame.data()), int(frame.size()), 0) ==
           int(frame.size());
}

std::string ReceiveBody(SOCKET s, DWORD ms, Bytes &body)
{
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char *>(&ms), sizeof ms);
    uint8_t header[4];
    uint32_t length = 0;
    int got = recv(s, reinterpret_cast<char *>(header), 4, MSG_WAITALL);
    if (got < 0 && WSAGetLastError() == WSAETIMEDOUT)
        return "silent";
    if (got != 4 || !rapiwire::ReadFrameLength(header, length))
        return "closed";
    body.resize(length);
    if (length > 0 &&
        recv(s, reinterpret_cast<char *>(body.data()), int(length), MSG_WAITALL) != int(length))
        return "closed";
    return "frame";
}

namespace {

std::string GreetOn(SOCKET s, const std::string &secret, PcProves proves)
{
    Bytes pcChallenge, deviceChallenge, deviceProof, expected, proof, body;
    rapilink::RandomBytes(rapiwire::kChallengeLength, pcChallenge);
    if (!SendBody(s, rapiwire::EncodeRequest(rapiwire::Hello(pcChallenge))))
        return "the hello was not sent";
    std::string received = ReceiveBody(s, 8000, body);
    rapiwire::Reply answer;
    if (received != "frame")
        return "no answer: " + received;
    if (!rapiwire::DecodeReply(body.data(), body.size(), answer) ||
        !rapiwire::ReadHelloAnswer(answer, deviceChallenge, deviceProof))
        return "an answer of another form";
    if (!rapilink::MakeProof(secret, rapiwire::DeviceProof, pcChallenge, deviceChallenge,
                             expected) ||
        !rapiwire::SameProof(deviceProof, expected))
        return "the device did not prove the secret";
    if (proves == PcProves::NotAtAll)
        return "after no proof: " + ReceiveBody(s, 8000, body);
    std::string other = secret;
    if (!other.empty())
        other[0] ^= 1;
    if (proves == PcProves::WithTheDevicesOwnProof)
        proof = deviceProof;
    else
        rapilink::MakeProof(proves == PcProves::WithAnotherSecret ? other : secret,
                            rapiwire::PcProof, pcChallenge, deviceChallenge, proof);
    if (!SendBody(s, rapiwire::EncodeRequest(rapiwire::Prove(proof))))
        return "the proof was not sent";
    received = ReceiveBody(s, 8000, body);
    rapiwire::Reply welcome;
    if (received != "frame")
        return "after the proof: " + received;
    return rapiwire::DecodeReply(body.data(), body.size(), welcome) && rapiwire::IsWelcome(welcome)
               ? "welcome"
               : "a welcome of another form";
}

} // namespace

std::string Greet(u_short port, const std::string &secret, PcProves proves, SOCKET *kept)
{
    SOCKET s = LoopbackSocket(port, false);
    if (s == INVALID_SOCKET)
        return "no connection";
    std::string outcome = GreetOn(s, secret, proves);
    if (kept && outcome == "welcome")
        *kept = s;
    else
        closesocket(s);
    return outcome;
}

SOCKET GreetedSocket(u_short port)
{
    SOCKET s = INVALID_SOCKET;
    Greet(port, ServiceSecret(), PcProves::WithTheSecret, &s);
    return s;
}
