// Block-mode invocation of a function of a device library.
#include "Session.h"

#include <string.h>

extern "C" HRESULT WINAPI CeRapiInvoke(LPCWSTR library, LPCWSTR function, DWORD inputSize,
                                       BYTE *input, DWORD *outputSize, BYTE **output,
                                       IRAPIStream **stream, DWORD)
{
    if (stream)
        return E_NOTIMPL;
    if (!outputSize || !output || (inputSize > 0 && !input) || inputSize > rapiwire::kMaxChunk)
        return E_INVALIDARG;
    *outputSize = 0;
    *output = nullptr;
    rapiwire::Request request;
    request.Operation = rapiwire::OpInvoke;
    if (!rapipc::TextArgument(library, request.Name) ||
        !rapipc::TextArgument(function, request.Second))
        return HRESULT_FROM_WIN32(rapipc::DeviceError());
    request.Data.assign(input, input + inputSize);
    rapiwire::Reply reply;
    if (!rapipc::Perform(request, reply))
        return HRESULT_FROM_WIN32(rapipc::DeviceError());
    if (reply.Values[0] == 1 && !reply.Data.empty()) {
        BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, reply.Data.size()));
        if (!block)
            return E_OUTOFMEMORY;
        memcpy(block, reply.Data.data(), reply.Data.size());
        *output = block;
        *outputSize = static_cast<DWORD>(reply.Data.size());
    }
    return static_cast<HRESULT>(reply.Result);
}
