// A device library for the link's tests of block-mode invocation: each
// function keeps the contract in one way that a test looks for.
#include <rapi/rapiext.h>

#include <stdio.h>
#include <string.h>

namespace {

// The program that the Start functions start says that it runs in this
// file at the device's root, for as long as it runs, and ends on this event.
const wchar_t kLingerMarker[] = L"C:\\rapitest_lingering.txt";
const wchar_t kLingerEnd[] = L"RapitestLingerEnd";
const DWORD kLingerMostMs = 100000;

HRESULT Finish(BYTE *input, HRESULT result)
{
    if (input)
        LocalFree(input);
    return result;
}

// Calls act(handle) for every pipe handle of this process.
template <typename Act>
int ForEachPipe(Act act)
{
    int pipes = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4) {
        HANDLE handle = reinterpret_cast<HANDLE>(value);
        if (GetFileType(handle) == FILE_TYPE_PIPE) {
            act(handle);
            ++pipes;
        }
    }
    return pipes;
}

// Starts this library's Linger in rundll32 with every handle of this process
// that may be inherited, as a library that starts a program carelessly does.
void StartLinger()
{
    HMODULE self = nullptr;
    wchar_t library[MAX_PATH] = {};
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&StartLinger), &self);
    GetModuleFileNameW(self, library, MAX_PATH);
    wchar_t commandLine[2 * MAX_PATH];
    swprintf(commandLine, 2 * MAX_PATH, L"rundll32.exe %ls,Linger", library);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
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

// Starts a program with inherited handles and never returns.
extern "C" HRESULT STDAPICALLTYPE StartAndHang(DWORD inputSize, BYTE *input, DWORD *outputSize,
                                               BYTE **output, IRAPIStream *stream)
{
    StartLinger();
    return Hang(inputSize, input, outputSize, output, stream);
}

// The same, after it made every pipe of its process inheritable: whatever
// its host did, a library can hand the host's pipes on.
extern "C" HRESULT STDAPICALLTYPE HandOnAndHang(DWORD inputSize, BYTE *input, DWORD *outputSize,
                                                BYTE **output, IRAPIStream *stream)
{
    ForEachPipe(
        [](HANDLE pipe) { SetHandleInformation(pipe, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT); });
    StartLinger();
    return Hang(inputSize, input, outputSize, output, stream);
}

// Ends the program that a Start function started.
extern "C" HRESULT STDAPICALLTYPE EndLinger(DWORD, BYTE *input, DWORD *, BYTE **, IRAPIStream *)
{
    HANDLE end = OpenEventW(EVENT_MODIFY_STATE, FALSE, kLingerEnd);
    if (end) {
        SetEvent(end);
        CloseHandle(end);
    }
    return Finish(input, S_OK);
}

// rundll32's entry, the program that the Start functions start: its marker
// file, which says how many pipes it holds, lives as long as it runs, until
// EndLinger or kLingerMostMs.
extern "C" void CALLBACK Linger(HWND, HINSTANCE, LPSTR, int)
{
    HANDLE end = CreateEventW(nullptr, TRUE, FALSE, kLingerEnd);
    HANDLE marker = CreateFileW(kLingerMarker, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    char text[32];
    int length = snprintf(text, sizeof text, "pipes %d\n", ForEachPipe([](HANDLE) {}));
    DWORD written = 0;
    WriteFile(marker, text, DWORD(length), &written, nullptr);
    WaitForSingleObject(end, kLingerMostMs);
    CloseHandle(marker);
    CloseHandle(end);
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
