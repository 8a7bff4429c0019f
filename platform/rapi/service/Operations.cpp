#include "Operations.h"

#include <ce/ce.h>
#include <ce/devicepath.h>

#include "DevicePath.h"
#include "Invocation.h"

namespace rapisvc {

namespace {

using rapiwire::Reply;
using rapiwire::Request;
using rapiwire::Text;

const uint32_t kInvalidHandle = 0xFFFFFFFF;

// A text of the wire as a Windows string.
std::wstring Wide(const Text &text)
{
    return std::wstring(text.begin(), text.end());
}

// The reply of a call, with the error the device reports for it.
Reply Answer(const Request &request, uint32_t result)
{
    Reply reply;
    reply.Operation = request.Operation;
    reply.Result = result;
    reply.LastError = GetLastError();
    return reply;
}

Reply Refusal(const Request &request, uint32_t result, DWORD error)
{
    SetLastError(error);
    return Answer(request, result);
}

using PathRule = bool (*)(const Text &, Text &, uint32_t &);

// A name from the PC as a path of the device's own, by the rule for what it
// names; false, with the error the device reports, when the rule refuses it.
bool LocalPath(const Text &devicePath, std::wstring &local,
               PathRule rule = ce::DevicePathToLocal<wchar16>)
{
    Text resolved;
    uint32_t error = 0;
    if (!rule(devicePath, resolved, error)) {
        SetLastError(error);
        return false;
    }
    local = Wide(resolved);
    return true;
}

Reply CreateFileCall(const Request &request, HandleTable &handles)
{
    std::wstring path;
    if (!LocalPath(request.Name, path))
        return Answer(request, kInvalidHandle);
    // The device has no overlapped files; the service reads synchronously.
    DWORD flags = request.Values[3] & ~DWORD(FILE_FLAG_OVERLAPPED);
    SetLastError(0);
    HANDLE file = CreateFile(path.c_str(), request.Values[0], request.Values[1], nullptr,
                             request.Values[2], flags, nullptr);
    Reply reply = Answer(request, kInvalidHandle);
    if (file != INVALID_HANDLE_VALUE) {
        handles.Add(file);
        reply.Result = HandleToULong(file);
    }
    return reply;
}

Reply ReadFileCall(const Request &request, const HandleTable &handles)
{
    HANDLE file = handles.Find(request.Handle);
    if (!file)
        return Refusal(request, FALSE, ERROR_INVALID_HANDLE);
    DWORD wanted = request.Values[0] < rapiwire::kMaxChunk ? request.Values[0] : rapiwire::kMaxChunk;
    rapiwire::Bytes data(wanted);
    DWORD got = 0;
    SetLastError(0);
    BOOL ok = ReadFile(file, data.data(), wanted, &got, nullptr);
    Reply reply = Answer(request, ok);
    data.resize(got);
    reply.Data.swap(data);
    return reply;
}

Reply WriteFileCall(const Request &request, const HandleTable &handles)
{
    HANDLE file = handles.Find(request.Handle);
    if (!file)
        return Refusal(request, FALSE, ERROR_INVALID_HANDLE);
    DWORD written = 0;
    SetLastError(0);
    BOOL ok = WriteFile(file, request.Data.data(), static_cast<DWORD>(request.Data.size()),
                        &written, nullptr);
    Reply reply = Answer(request, ok);
    reply.Values[0] = written;
    return reply;
}

Reply GetFileSizeCall(const Request &request, const HandleTable &handles)
{
    HANDLE file = handles.Find(request.Handle);
    if (!file)
        return Refusal(request, INVALID_FILE_SIZE, ERROR_INVALID_HANDLE);
    DWORD high = 0;
    SetLastError(0);
    Reply reply = Answer(request, GetFileSize(file, &high));
    reply.Values[0] = high;
    return reply;
}

Reply GetFileAttributesCall(const Request &request)
{
    std::wstring path;
    if (!LocalPath(request.Name, path))
        return Answer(request, INVALID_FILE_ATTRIBUTES);
    SetLastError(0);
    return Answer(request, GetFileAttributesW(path.c_str()));
}

Reply DeleteFileCall(const Request &request)
{
    std::wstring path;
    if (!LocalPath(request.Name, path))
        return Answer(request, FALSE);
    SetLastError(0);
    return Answer(request, DeleteFileW(path.c_str()));
}

Reply CloseHandleCall(const Request &request, HandleTable &handles)
{
    if (!handles.Find(request.Handle))
        return Refusal(request, FALSE, ERROR_INVALID_HANDLE);
    SetLastError(0);
    return Answer(request, handles.Close(request.Handle));
}

Reply CreateProcessCall(const Request &request, HandleTable &handles)
{
    std::wstring program;
    if (!LocalPath(request.Name, program, rapiwire::ProgramPathToLocal))
        return Answer(request, FALSE);
    std::wstring parameters = Wide(request.Second);
    PROCESS_INFORMATION started = {};
    SetLastError(0);
    // A device has no console: a console program gets no window for one.
    BOOL ok = CreateProcess(program.c_str(), request.HasSecond ? &parameters[0] : nullptr,
                            nullptr, nullptr, FALSE, request.Values[0] | CREATE_NO_WINDOW,
                            nullptr, L"C:\\", nullptr, &started);
    Reply reply = Answer(request, ok);
    if (ok) {
        handles.Add(started.hProcess);
        handles.Add(started.hThread);
        reply.Values[0] = HandleToULong(started.hProcess);
        reply.Values[1] = HandleToULong(started.hThread);
        reply.Values[2] = started.dwProcessId;
        reply.Values[3] = started.dwThreadId;
    }
    return reply;
}

// Function names are exported in ASCII.
bool AsciiName(const Text &name, std::string &ascii)
{
    for (wchar16 unit : name) {
        if (unit == 0 || unit >= 0x80)
            return false;
        ascii += static_cast<char>(unit);
    }
    return !ascii.empty();
}

Reply InvokeCall(const Request &request, SOCKET pc)
{
    Text library;
    uint32_t error = 0;
    if (!rapiwire::LibraryPathToLocal(request.Name, library, error))
        return Refusal(request, HRESULT_FROM_WIN32(error), error);
    std::string functionName;
    if (!AsciiName(request.Second, functionName))
        return Refusal(request, HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), ERROR_PROC_NOT_FOUND);
    Request call = request;
    call.Name = library;
    return InvokeApart(call, pc);
}

}  // namespace

HandleTable::~HandleTable()
{
    for (uint32_t value : handles_)
        CloseHandle(ULongToHandle(value));
}

void HandleTable::Add(HANDLE handle)
{
    handles_.insert(HandleToULong(handle));
}

HANDLE HandleTable::Find(uint32_t value) const
{
    return handles_.count(value) ? ULongToHandle(value) : nullptr;
}

bool HandleTable::Close(uint32_t value)
{
    if (!handles_.erase(value))
        return false;
    return CloseHandle(ULongToHandle(value)) != FALSE;
}

Reply Carry(const Request &request, HandleTable &handles, SOCKET pc)
{
    switch (request.Operation) {
    case rapiwire::OpCreateFile:
        return CreateFileCall(request, handles);
    case rapiwire::OpReadFile:
        return ReadFileCall(request, handles);
    case rapiwire::OpWriteFile:
        return WriteFileCall(request, handles);
    case rapiwire::OpGetFileSize:
        return GetFileSizeCall(request, handles);
    case rapiwire::OpGetFileAttributes:
        return GetFileAttributesCall(request);
    case rapiwire::OpDeleteFile:
        return DeleteFileCall(request);
    case rapiwire::OpCloseHandle:
        return CloseHandleCall(request, handles);
    case rapiwire::OpCreateProcess:
        return CreateProcessCall(request, handles);
    case rapiwire::OpInvoke:
        return InvokeCall(request, pc);
    default:
        return Refusal(request, FALSE, ERROR_INVALID_FUNCTION);
    }
}

}  // namespace rapisvc
