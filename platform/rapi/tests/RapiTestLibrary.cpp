// A device library for the link's tests of block-mode invocation: each
// function keeps the contract in one way that a test looks for.
#include <rapi/rapiext.h>

#include <string.h>

namespace {

HRESULT Finish(BYTE *input, HRESULT result)
{
    if (input)
        LocalFree(input);
    return result;
}

}  // namespace

// The input comes back as the output.
extern "C" HRESULT STDAPICALLTYPE Echo(DWORD inputSize, BYTE *input, DWORD *outputSize,
                                       BYTE **output, IRAPIStream *)
{
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, inputSize ? inputSize : 1));
    if (!block) {
        *outputSize = 0;
        return Finish(input, S_OK);
    }
    if (inputSize)
        memcpy(block, input, inputSize);
    *output = block;
    *outputSize = inputSize;
    return Finish(input, S_OK);
}

// Nothing comes back.
extern "C" HRESULT STDAPICALLTYPE NoOutput(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    return Finish(input, S_OK);
}

// A failure comes back as the call's result.
extern "C" HRESULT STDAPICALLTYPE Refuse(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    return Finish(input, E_ACCESSDENIED);
}

// Claims more output than it allocated: only the block goes to the PC.
extern "C" HRESULT STDAPICALLTYPE Overstate(DWORD, BYTE *input, DWORD *outputSize, BYTE **output,
                                            IRAPIStream *)
{
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, 4));
    if (block) {
        memcpy(block, "four", 4);
        *output = block;
        *outputSize = 4096;
    }
    return Finish(input, S_OK);
}

// Takes as long as the input's first four bytes say, in milliseconds (at
// most 10 s): a call in progress for a test to interrupt.
extern "C" HRESULT STDAPICALLTYPE Hold(DWORD inputSize, BYTE *input, DWORD *, BYTE **,
                                       IRAPIStream *)
{
    DWORD ms = 0;
    if (inputSize >= sizeof ms)
        memcpy(&ms, input, sizeof ms);
    Sleep(ms < 10000 ? ms : 10000);
    return Finish(input, S_OK);
}

// Says that it runs, in "\rapitest_holding.txt" at the device's root, then
// holds as Hold does: a call in progress that a test can see has begun.
extern "C" HRESULT STDAPICALLTYPE HoldSeen(DWORD inputSize, BYTE *input, DWORD *outputSize,
                                           BYTE **output, IRAPIStream *stream)
{
    HANDLE marker = CreateFileW(L"C:\\rapitest_holding.txt", GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    return Hold(inputSize, input, outputSize, output, stream);
}

// Never returns, as a library that hangs.
extern "C" HRESULT STDAPICALLTYPE Hang(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    LocalFree(input);
    for (;;)
        Sleep(INFINITE);
}

// Returns one byte more than the link carries in one block.
extern "C" HRESULT STDAPICALLTYPE Oversize(DWORD, BYTE *input, DWORD *outputSize, BYTE **output,
                                           IRAPIStream *)
{
    const DWORD size = (1u << 20) + 1;
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, size));
    if (block) {
        *output = block;
        *outputSize = size;
    }
    return Finish(input, S_OK);
}

// Crashes inside the device's service, as a faulty library would.
extern "C" HRESULT STDAPICALLTYPE Crash(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    LocalFree(input);
    volatile int *nowhere = nullptr;
    *nowhere = 1;
    return S_OK;
}
