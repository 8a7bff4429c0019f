// The device's file calls. Reads and writes of any size travel in chunks
// that the link's frames can carry.
#include "Session.h"

#include <string.h>

namespace {

using rapiwire::Reply;
using rapiwire::Request;

uint32_t DeviceHandle(HANDLE handle)
{
    return HandleToULong(handle);
}

Request HandleRequest(uint32_t operation, HANDLE handle)
{
    Request request;
    request.Operation = operation;
    request.Handle = DeviceHandle(handle);
    return request;
}

Request NameRequest(uint32_t operation, const rapiwire::Text &name)
{
    Request request;
    request.Operation = operation;
    request.Name = name;
    return request;
}

// Overlapped calls do not exist on the device.
bool Synchronous(LPOVERLAPPED overlapped)
{
    if (overlapped)
        rapipc::SetDeviceError(ERROR_INVALID_PARAMETER);
    return !overlapped;
}

}  // namespace

extern "C" HANDLE WINAPI CeCreateFile(LPCWSTR name, DWORD access, DWORD share,
                                      LPSECURITY_ATTRIBUTES, DWORD creation,
                                      DWORD flagsAndAttributes, HANDLE)
{
    rapiwire::Text text;
    if (!rapipc::TextArgument(name, text))
        return INVALID_HANDLE_VALUE;
    Request request = NameRequest(rapiwire::OpCreateFile, text);
    request.Values[0] = access;
    request.Values[1] = share;
    request.Values[2] = creation;
    request.Values[3] = flagsAndAttributes;
    Reply reply;
    if (!rapipc::Perform(request, reply) || reply.Result == 0xFFFFFFFF)
        return INVALID_HANDLE_VALUE;
    return ULongToHandle(reply.Result);
}

extern "C" BOOL WINAPI CeReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read,
                                  LPOVERLAPPED overlapped)
{
    if (read)
        *read = 0;
    if (!Synchronous(overlapped))
        return FALSE;
    BYTE *into = static_cast<BYTE *>(buffer);
    DWORD total = 0;
    while (total < toRead) {
        DWORD wanted = toRead - total < rapiwire::kMaxChunk ? toRead - total : rapiwire::kMaxChunk;
        Request request = HandleRequest(rapiwire::OpReadFile, file);
        request.Values[0] = wanted;
        Reply reply;
        if (!rapipc::Perform(request, reply) || !reply.Result)
            return FALSE;
        // The device never sends more than was asked for; the caller's buffer
        // holds no more in any case.
        DWORD got = reply.Data.size() < wanted ? static_cast<DWORD>(reply.Data.size()) : wanted;
        memcpy(into + total, reply.Data.data(), got);
        total += got;
        if (read)
            *read = total;
        if (got < wanted)
            break; // the end of the file
    }
    return TRUE;
}

extern "C" BOOL WINAPI CeWriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                                   LPOVERLAPPED overlapped)
{
    if (written)
        *written = 0;
    if (!Synchronous(overlapped))
        return FALSE;
    const BYTE *from = static_cast<const BYTE *>(buffer);
    DWORD total = 0;
    do {
        DWORD chunk = toWrite - total < rapiwire::kMaxChunk ? toWrite - total : rapiwire::kMaxChunk;
        Request request = HandleRequest(rapiwire::OpWriteFile, file);
        request.Data.assign(from + total, from + total + chunk);
        Reply reply;
        if (!rapipc::Perform(request, reply) || !reply.Result)
            return FALSE;
        DWORD done = reply.Values[0] < chunk ? reply.Values[0] : chunk;
        total += done;
        if (written)
            *written = total;
        if (done < chunk)
            break;
    } while (total < toWrite);
    return TRUE;
}

extern "C" DWORD WINAPI CeGetFileSize(HANDLE file, LPDWORD sizeHigh)
{
    Reply reply;
    if (!rapipc::Perform(HandleRequest(rapiwire::OpGetFileSize, file), reply))
        return INVALID_FILE_SIZE;
    if (sizeHigh)
        *sizeHigh = reply.Values[0];
    return reply.Result;
}

extern "C" DWORD WINAPI CeGetFileAttributes(LPCWSTR name)
{
    rapiwire::Text text;
    Reply reply;
    if (!rapipc::TextArgument(name, text) ||
        !rapipc::Perform(NameRequest(rapiwire::OpGetFileAttributes, text), reply))
        return INVALID_FILE_ATTRIBUTES;
    return reply.Result;
}

extern "C" BOOL WINAPI CeDeleteFile(LPCWSTR name)
{
    rapiwire::Text text;
    Reply reply;
    return rapipc::TextArgument(name, text) &&
           rapipc::Perform(NameRequest(rapiwire::OpDeleteFile, text), reply) && reply.Result;
}

extern "C" BOOL WINAPI CeCloseHandle(HANDLE handle)
{
    Reply reply;
    return rapipc::Perform(HandleRequest(rapiwire::OpCloseHandle, handle), reply) && reply.Result;
}
