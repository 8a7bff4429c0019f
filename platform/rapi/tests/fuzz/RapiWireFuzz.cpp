// libFuzzer target for the link's readers: any bytes, read as a request or
// a reply body, must neither crash nor trip a sanitizer, and a body that
// reads must write back as the same bytes (nothing is read that is not
// there, nothing there is skipped). A message that reads goes through the
// greeting's readers too, as each side reads what comes before the other
// has proved itself.
#include "RapiWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rapiwire::Bytes challenge, proof;
    rapiwire::Request request;
    if (rapiwire::DecodeRequest(data, size, request)) {
        if (rapiwire::EncodeRequest(request) != rapiwire::Bytes(data, data + size))
            __builtin_trap();
        if (rapiwire::ReadHello(request, challenge) && challenge.size() != rapiwire::kChallengeLength)
            __builtin_trap();
        if (rapiwire::ReadProve(request, proof) && proof.size() != rapiwire::kProofLength)
            __builtin_trap();
    }
    rapiwire::Reply reply;
    if (rapiwire::DecodeReply(data, size, reply)) {
        if (rapiwire::EncodeReply(reply) != rapiwire::Bytes(data, data + size))
            __builtin_trap();
        if (rapiwire::ReadHelloAnswer(reply, challenge, proof) &&
            (challenge.size() != rapiwire::kChallengeLength || proof.size() != rapiwire::kProofLength))
            __builtin_trap();
        rapiwire::IsWelcome(reply);
    }
    return 0;
}
