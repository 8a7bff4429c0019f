// A function of the remote library on the device invoked by name over the
// RAPI link in block mode, as the studio calls it.
#pragma once

#include <rapi/rapi.h>

#include <string>

struct Invocation {
    HRESULT Result;
    std::string Output;
};

Invocation InvokeFarctl(const wchar_t *function, const std::string &input = "");
