#include "Invocation.h"

#include <rapi/rapiext.h>

#include <atomic>
#include <string>

namespace rapisvc {

namespace {

using rapiwire::Bytes;
using rapiwire::Reply;
using rapiwire::Request;

// Longer than any function should take once its process has answered.
const DWORD kEndTimeoutMs = 10000;
// An ended process is gone within this, well inside the 5 s that the PC
// waits beyond the call's time.
const DWORD kEndedProcessMs = 2000;
// The call's pipe buffers this much each way; one read or write moves at most this.
const DWORD kPipeBuffer = 65536;

// The pipe of one call: the service's process id and the call's number.
std::wstring CallPipeName(const std::wstring &call)
{
    return L"\\\\.\\pipe\\rapisvc.invoke." + call;
}

// The invocation's process side: plain blocking reads and writes.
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

DWORD ReadAll(HANDLE pipe, uint8_t *data, size_t size)
{
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(pipe, data, static_cast<DWORD>(size), &got, nullptr) || got == 0)
            return ERROR_BROKEN_PIPE;
        data += got;
        size -= got;
    }
    return 0;
}

// A frame through `receive(data, size)`, which gives 0 once it has the bytes
// and otherwise why not; a length past the link's limit is a broken pipe.
template <typename Receive>
DWORD ReceiveFrame(Receive receive, Bytes &body)
{
    uint8_t header[4];
    uint32_t length = 0;
    DWORD ended = receive(header, sizeof header);
    if (ended == 0 && !rapiwire::ReadFrameLength(header, length))
        ended = ERROR_BROKEN_PIPE;
    if (ended != 0)
        return ended;
    body.resize(length);
    return receive(body.data(), length);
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

// The process inherits nothing of the service's (not the listener, not the
// sockets or files of any connection) and opens the call's pipe by its name
// itself, not inheritable: neither the host of its console nor anything that
// the library starts is given the pipe.
bool StartInvocationProcess(const std::wstring &call, PROCESS_INFORMATION &process)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring commandLine = std::wstring(L"\"") + path + L"\" /invoke " + call;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    return CreateProcessW(path, &commandLine[0], nullptr, nullptr, FALSE,
                          CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, L"C:\\", &startup,
                          &process) &&
           RunInJob(process);
}

// The service's end of a call's pipe: overlapped, so that every wait on it
// also ends with the call's time or the PC's leaving, whoever holds the
// other end; one instance, which only the call's process may connect to.
HANDLE CreateCallPipe(std::wstring &call)
{
    static std::atomic<unsigned> calls{0};
    call = std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++calls);
    const DWORD openMode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE;
    return CreateNamedPipeW(CallPipeName(call).c_str(), openMode,
                            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, kPipeBuffer,
                            kPipeBuffer, 0, nullptr);
}

// What each wait of a call watches besides its own object: the PC's
// leaving, the call's time and, while nothing but it can hold the pipe, the
// invocation's process.
struct CallWatch {
    HANDLE PcGone;
    ULONGLONG Deadline; // a GetTickCount64 value
    HANDLE Process;     // nullptr: not watched
};

// 0 once `object` is signalled, else why the call ends first: the PC went
// (ERROR_CONNECTION_ABORTED), the call's time is up (ERROR_TIMEOUT) or its
// process ended (ERROR_PROCESS_ABORTED).
DWORD AwaitCall(HANDLE object, const CallWatch &watch)
{
    ULONGLONG now = GetTickCount64();
    DWORD left = now < watch.Deadline ? static_cast<DWORD>(watch.Deadline - now) : 0;
    HANDLE objects[3] = {object, watch.PcGone, watch.Process};
    switch (WaitForMultipleObjects(watch.Process ? 3 : 2, objects, FALSE, left)) {
    case WAIT_OBJECT_0:
        return 0;
    case WAIT_OBJECT_0 + 1:
        return ERROR_CONNECTION_ABORTED;
    case WAIT_OBJECT_0 + 2:
        return ERROR_PROCESS_ABORTED;
    case WAIT_TIMEOUT:
        return ERROR_TIMEOUT;
    default:
        return GetLastError() ? GetLastError() : ERROR_INVALID_HANDLE;
    }
}

// Waits for one overlapped operation begun on the pipe; `started` is what
// its call returned. 0 once it has moved something (`moved` bytes), else why
// not: ERROR_BROKEN_PIPE when the pipe failed. Nothing stays pending.
DWORD FinishPipeIo(HANDLE pipe, OVERLAPPED &io, BOOL started, DWORD &moved,
                   const CallWatch &watch)
{
    moved = 0;
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return ERROR_BROKEN_PIPE;
    DWORD ended = AwaitCall(io.hEvent, watch);
    if (ended != 0)
        CancelIoEx(pipe, &io);
    // Only the end of a cancelled operation is waited for here: it is at once.
    BOOL done = GetOverlappedResult(pipe, &io, &moved, TRUE);
    return ended != 0 ? ended : done ? 0 : ERROR_BROKEN_PIPE;
}

// Moves `size` bytes through the service's end of the pipe; 0 once all
// have moved, else why not.
DWORD Transfer(HANDLE pipe, bool writing, uint8_t *data, size_t size, const CallWatch &watch)
{
    OVERLAPPED io = {};
    io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD ended = io.hEvent ? 0 : GetLastError();
    while (ended == 0 && size > 0) {
        DWORD chunk = size < kPipeBuffer ? static_cast<DWORD>(size) : kPipeBuffer, moved = 0;
        BOOL started = writing ? WriteFile(pipe, data, chunk, nullptr, &io)
                               : ReadFile(pipe, data, chunk, nullptr, &io);
        ended = FinishPipeIo(pipe, io, started, moved, watch);
        if (ended == 0 && moved == 0)
            ended = ERROR_BROKEN_PIPE;
        data += moved;
        size -= moved;
    }
    if (io.hEvent)
        CloseHandle(io.hEvent);
    return ended;
}

// Waits until the call's process has opened its end of the pipe; refuses
// any other program that got there first.
DWORD AwaitCallProcess(HANDLE pipe, DWORD processId, const CallWatch &watch)
{
    OVERLAPPED io = {};
    io.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!io.hEvent)
        return GetLastError();
    DWORD moved = 0, ended = 0;
    if (!ConnectNamedPipe(pipe, &io) && GetLastError() != ERROR_PIPE_CONNECTED)
        ended = FinishPipeIo(pipe, io, FALSE, moved, watch);
    CloseHandle(io.hEvent);
    ULONG client = 0;
    if (ended == 0 && (!GetNamedPipeClientProcessId(pipe, &client) || client != processId))
        ended = ERROR_ACCESS_DENIED;
    return ended;
}

// The request out and the reply in, each wait bounded by the call's watch;
// 0 once the reply's body is read.
DWORD CarryThroughPipe(HANDLE pipe, const PROCESS_INFORMATION &process, const Request &request,
                       Bytes &replyBody, CallWatch watch)
{
    Bytes frame = rapiwire::Frame(rapiwire::EncodeRequest(request));
    DWORD ended = AwaitCallProcess(pipe, process.dwProcessId, watch);
    if (ended == 0)
        ended = Transfer(pipe, true, frame.data(), frame.size(), watch);
    // Once the library runs, anything it starts may hold the pipe: its
    // process's end no longer ends the reading, only the call's time does.
    watch.Process = nullptr;
    if (ended == 0)
        ended = ReceiveFrame(
            [&](uint8_t *data, size_t size) { return Transfer(pipe, false, data, size, watch); },
            replyBody);
    return ended;
}

// The process ends by itself once it has answered (within kEndTimeoutMs and
// the call's watch); otherwise it is ended. Either way it is gone before
// the reply, which lets go of the library and of what the function opened.
void EndInvocationProcess(PROCESS_INFORMATION &process, DWORD ended, CallWatch watch)
{
    if (ended == 0) {
        ULONGLONG endBy = GetTickCount64() + kEndTimeoutMs;
        watch.Deadline = endBy < watch.Deadline ? endBy : watch.Deadline;
        watch.Process = nullptr;
        ended = AwaitCall(process.hProcess, watch);
    }
    if (ended != 0) {
        TerminateProcess(process.hProcess, ended);
        WaitForSingleObject(process.hProcess, kEndedProcessMs);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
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
    const ULONGLONG deadline = GetTickCount64() + rapiwire::kInvokeTimeoutMs;
    std::wstring call;
    HANDLE pipe = CreateCallPipe(call);
    PROCESS_INFORMATION process = {};
    if (pipe == INVALID_HANDLE_VALUE || !StartInvocationProcess(call, process)) {
        DWORD error = GetLastError();
        if (pipe != INVALID_HANDLE_VALUE)
            CloseHandle(pipe);
        return Failure(request, error ? error : ERROR_NOT_ENOUGH_MEMORY);
    }
    Bytes body;
    DWORD ended = 0;
    {
        rapilink::SocketEvents pcEvents(pc, FD_CLOSE);
        const CallWatch watch = {pcEvents.Event(), deadline, process.hProcess};
        ended = CarryThroughPipe(pipe, process, request, body, watch);
        CloseHandle(pipe);
        EndInvocationProcess(process, ended, watch);
    }
    if (ended == ERROR_CONNECTION_ABORTED || ended == ERROR_TIMEOUT)
        return Failure(request, ended);
    Reply reply;
    bool answered = ended == 0 && rapiwire::DecodeReply(body.data(), body.size(), reply) &&
                    reply.Operation == request.Operation;
    return answered ? reply : Failure(request, ERROR_PROCESS_ABORTED);
}

int ServeInvocation(const wchar_t *call)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndWithException);
    // Not inheritable: nothing that the library starts gets the pipe.
    HANDLE pipe = CreateFileW(CallPipeName(call).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 2;
    Bytes body;
    Request request;
    if (ReceiveFrame([&](uint8_t *data, size_t size) { return ReadAll(pipe, data, size); }, body) !=
            0 ||
        !rapiwire::DecodeRequest(body.data(), body.size(), request))
        return 2;
    Reply reply = CallInThisProcess(request);
    return WriteAll(pipe, rapiwire::Frame(rapiwire::EncodeReply(reply))) ? 0 : 3;
}

}  // namespace rapisvc
