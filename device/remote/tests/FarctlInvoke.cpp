#include "FarctlInvoke.h"

Invocation InvokeFarctl(const wchar_t *function, const std::string &input)
{
    DWORD outputSize = 0;
    BYTE *output = nullptr;
    HRESULT result = CeRapiInvoke(L"farctl", function, DWORD(input.size()),
                                  reinterpret_cast<BYTE *>(const_cast<char *>(input.data())),
                                  &outputSize, &output, nullptr, 0);
    Invocation call = {result, ""};
    if (output) {
        call.Output.assign(reinterpret_cast<char *>(output), outputSize);
        LocalFree(output);
    }
    return call;
}
