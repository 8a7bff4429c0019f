#include "Invocation.h"

#include <rapi/rapiext.h>

#include <mutex>
#include <string>

namespace rapisvc {

namespace {

using rapiwire::Bytes;
using rapiwire::Reply;
using rapiwire::Request;

// Longer than any function should take once its process has answered.
const DWORD kEndTimeoutMs = 10000;

// Held while one invocation's process starts: its pipe ends are the only
// inheritable handles of the service, and only for that moment.
std::mutex g_StartLock;

bool WriteAll(HANDLE pipe, const Bytes &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(bytes.size() - done), written = 0;
        if (!WriteFile(pipe, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool ReadAll(HANDLE pipe, uint8_t *data, size_t size)
{
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(pipe, data, static_cast<DWORD>(size), &got, nullptr) || got == 0)
            return false;
        data += got;
        size -= got;
    }
    return true;
}

bool ReadFrame(HANDLE pipe, Bytes &body)
{
    uint8_t header[4];
    uint32_t length = 0;
    if (!ReadAll(pipe, header, sizeof header) || !rapiwire::ReadFrameLength(header, length))
        return false;
    body.resize(length);
    return ReadAll(pipe, body.data(), length);
}

Reply Failure(const Request &request, DWORD error)
{
    Reply reply;
    reply.Operation = request.Operation;
    reply.Result = static_cast<uint32_t>(HRESULT_FROM_WIN32(error));
    reply.LastError = error;
    return reply;
}

bool StartInvocationProcess(HANDLE input, HANDLE output, PROCESS_INFORMATION &process)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring commandLine = std::wstring(L"\"") + path + L"\" /invoke";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    return CreateProcessW(path, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          L"C:\\", &startup, &process);
}

// Calls the function by the block-mode contract: the input is a LocalAlloc
// block that the function frees, the output one that it allocates and that
// is freed here once it is copied, never read past its allocation. An output
// larger than the link carries fails the call.
void CallBlockFunction(RapiBlockFunction function, const Bytes &input, Reply &reply)
{
    BYTE *inputBlock = nullptr;
    if (!input.empty()) {
        inputBlock = static_cast<BYTE *>(LocalAlloc(LMEM_FIXED, input.size()));
        if (!inputBlock) {
            reply.Result = static_cast<uint32_t>(E_OUTOFMEMORY);
            return;
        }
        CopyMemory(inputBlock, input.data(), input.size());
    }
    DWORD outputSize = 0;
    BYTE *output = nullptr;
    SetLastError(0);
    HRESULT result = function(static_cast<DWORD>(input.size()), inputBlock, &outputSize, &output,
                              nullptr);
    reply.Result = static_cast<uint32_t>(result);
    reply.LastError = GetLastError();
    if (!output)
        return;
    SIZE_T allocated = LocalSize(output);
    size_t size = outputSize < allocated ? outputSize : allocated;
    if (size > rapiwire::kMaxChunk) {
        reply.Result = static_cast<uint32_t>(HRESULT_FROM_WIN32(ERROR_MESSAGE_EXCEEDS_MAX_SIZE));
        reply.LastError = ERROR_MESSAGE_EXCEEDS_MAX_SIZE;
    } else {
        reply.Data.assign(output, output + size);
        reply.Values[0] = 1;
    }
    LocalFree(output);
}

Reply CallInThisProcess(const Request &request)
{
    const std::wstring library(request.Name.begin(), request.Name.end());
    const std::string function(request.Second.begin(), request.Second.end());
    // Its own DLLs are found beside it in "\windows".
    HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return Failure(request, GetLastError());
    auto entry = reinterpret_cast<RapiBlockFunction>(GetProcAddress(module, function.c_str()));
    Reply reply = Failure(request, ERROR_PROC_NOT_FOUND);
    if (entry) {
        reply = Reply();
        reply.Operation = request.Operation;
        CallBlockFunction(entry, request.Data, reply);
    }
    FreeLibrary(module);
    return reply;
}

// A crash inside the library ends its process with the exception's code,
// without a debugger or a message on the device's screen.
LONG WINAPI EndWithException(EXCEPTION_POINTERS *exception)
{
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

Reply InvokeApart(const Request &request)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE childInput = nullptr, toChild = nullptr, fromChild = nullptr, childOutput = nullptr;
    PROCESS_INFORMATION process = {};
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(g_StartLock);
        if (CreatePipe(&childInput, &toChild, &inheritable, 0)) {
            if (CreatePipe(&fromChild, &childOutput, &inheritable, 0)) {
                SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
                SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
                started = StartInvocationProcess(childInput, childOutput, process);
                CloseHandle(childOutput);
            }
            CloseHandle(childInput);
        }
    }
    if (!started) {
        DWORD error = GetLastError();
        if (toChild)
            CloseHandle(toChild);
        if (fromChild)
            CloseHandle(fromChild);
        return Failure(request, error ? error : ERROR_NOT_ENOUGH_MEMORY);
    }
    Bytes body;
    Reply reply;
    bool answered = WriteAll(toChild, rapiwire::Frame(rapiwire::EncodeRequest(request)));
    CloseHandle(toChild);
    answered = answered && ReadFrame(fromChild, body) &&
               rapiwire::DecodeReply(body.data(), body.size(), reply) &&
               reply.Operation == request.Operation;
    CloseHandle(fromChild);
    if (WaitForSingleObject(process.hProcess, kEndTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, ERROR_TIMEOUT);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return answered ? reply : Failure(request, ERROR_PROCESS_ABORTED);
}

int ServeInvocation()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndWithException);
    Bytes body;
    Request request;
    if (!ReadFrame(GetStdHandle(STD_INPUT_HANDLE), body) ||
        !rapiwire::DecodeRequest(body.data(), body.size(), request))
        return 2;
    Reply reply = CallInThisProcess(request);
    return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), rapiwire::Frame(rapiwire::EncodeReply(reply)))
               ? 0
               : 3;
}

}  // namespace rapisvc
