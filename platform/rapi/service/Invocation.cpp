#include "Invocation.h"

#include <rapi/rapiext.h>

#include <string>
#include <vector>

namespace rapisvc {

namespace {

using rapiwire::Bytes;
using rapiwire::Reply;
using rapiwire::Request;

// Longer than any function should take once its process has answered.
const DWORD kEndTimeoutMs = 10000;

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

// Every invocation's process belongs to this job, which ends them all when
// the service ends: a call never outlives the service that waits for it.
HANDLE InvocationJob()
{
    static const HANDLE job = [] {
        HANDLE created = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (created && !SetInformationJobObject(created, JobObjectExtendedLimitInformation,
                                                &limits, sizeof limits)) {
            CloseHandle(created);
            created = nullptr;
        }
        return created;
    }();
    return job;
}

// Starts the process suspended and lets it run once it is in the job.
bool RunInJob(PROCESS_INFORMATION &process)
{
    HANDLE job = InvocationJob();
    if (job && AssignProcessToJobObject(job, process.hProcess) &&
        ResumeThread(process.hThread) != DWORD(-1))
        return true;
    DWORD error = GetLastError();
    TerminateProcess(process.hProcess, ERROR_PROCESS_ABORTED);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    SetLastError(error ? error : ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

// The process gets its two pipe ends and nothing else of the service's:
// not the listener, not the sockets or files of any connection.
bool StartInvocationProcess(HANDLE input, HANDLE output, PROCESS_INFORMATION &process)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring commandLine = std::wstring(L"\"") + path + L"\" /invoke";
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<BYTE> attributes(size);
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input;
    startup.StartupInfo.hStdOutput = output;
    startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size))
        return false;
    HANDLE inherited[2] = {input, output};
    bool started =
        UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                  inherited, sizeof inherited, nullptr, nullptr) &&
        CreateProcessW(path, &commandLine[0], nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT,
                       nullptr, L"C:\\", &startup.StartupInfo, &process);
    DeleteProcThreadAttributeList(startup.lpAttributeList);
    return started && RunInJob(process);
}

// The reply of the invocation's process, read on a thread of its own so that
// the connection can wait for it, for the PC and for the time limit at once.
struct ReplyReading {
    HANDLE Pipe;
    Bytes Body;
    bool Read;
};

DWORD WINAPI ReadReply(void *parameter)
{
    auto *reading = static_cast<ReplyReading *>(parameter);
    reading->Read = ReadFrame(reading->Pipe, reading->Body);
    return 0;
}

// 0 once the reply has been read (or its reading failed), else why the
// invocation ends without one: the PC went, or the call's time is up.
DWORD AwaitReply(HANDLE reader, SOCKET pc)
{
    rapilink::SocketEvents pcEvents(pc, FD_CLOSE);
    HANDLE either[2] = {reader, pcEvents.Event()};
    switch (WaitForMultipleObjects(2, either, FALSE, rapiwire::kInvokeTimeoutMs)) {
    case WAIT_OBJECT_0:
        return 0;
    case WAIT_OBJECT_0 + 1:
        return ERROR_CONNECTION_ABORTED;
    default:
        return ERROR_TIMEOUT;
    }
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

Reply InvokeApart(const Request &request, SOCKET pc)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE childInput = nullptr, toChild = nullptr, fromChild = nullptr, childOutput = nullptr;
    PROCESS_INFORMATION process = {};
    bool started = false;
    if (CreatePipe(&childInput, &toChild, &inheritable, 0)) {
        if (CreatePipe(&fromChild, &childOutput, &inheritable, 0)) {
            SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
            SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);
            started = StartInvocationProcess(childInput, childOutput, process);
            CloseHandle(childOutput);
        }
        CloseHandle(childInput);
    }
    if (!started) {
        DWORD error = GetLastError();
        if (toChild)
            CloseHandle(toChild);
        if (fromChild)
            CloseHandle(fromChild);
        return Failure(request, error ? error : ERROR_NOT_ENOUGH_MEMORY);
    }
    ReplyReading reading = {fromChild, Bytes(), false};
    HANDLE reader = WriteAll(toChild, rapiwire::Frame(rapiwire::EncodeRequest(request)))
                        ? CreateThread(nullptr, 0, ReadReply, &reading, 0, nullptr)
                        : nullptr;
    CloseHandle(toChild);
    DWORD cut = reader ? AwaitReply(reader, pc) : ERROR_PROCESS_ABORTED;
    // The process's end closes its end of the pipe, which ends the reading.
    if (cut != 0)
        TerminateProcess(process.hProcess, cut);
    if (reader) {
        WaitForSingleObject(reader, INFINITE);
        CloseHandle(reader);
    }
    CloseHandle(fromChild);
    if (WaitForSingleObject(process.hProcess, kEndTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, ERROR_TIMEOUT);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Reply reply;
    if (cut != 0)
        return Failure(request, cut);
    bool answered = reading.Read &&
                    rapiwire::DecodeReply(reading.Body.data(), reading.Body.size(), reply) &&
                    reply.Operation == request.Operation;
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
