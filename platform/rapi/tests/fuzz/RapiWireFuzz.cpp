// libFuzzer target for the link's readers: any bytes, read as a request or
// a reply body, must neither crash nor trip a sanitizer, and a body that
// reads must write back as the same bytes (nothing is read that is not
// there, nothing there is skipped).
#include "RapiWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rapiwire::Request request;
    if (rapiwire::DecodeRequest(data, size, request) &&
        rapiwire::EncodeRequest(request) != rapiwire::Bytes(data, data + size))
        __builtin_trap();
    rapiwire::Reply reply;
    if (rapiwire::DecodeReply(data, size, reply) &&
        rapiwire::EncodeReply(reply) != rapiwire::Bytes(data, data + size))
        __builtin_trap();
    return 0;
}
