// Message queues over SharedQueue. An unnamed queue gets a name private to
// this process, so the same shared-memory queue serves both kinds.
#include "QueueTable.h"

#include <ce/msgqueue.h>

#include <atomic>
#include <string>

namespace {

// Depth of a queue created with dwMaxMessages 0 ("no limit" on the device).
const DWORD kDefaultDepth = 64;

std::wstring UnnamedQueueName()
{
    static std::atomic<unsigned> counter{0};
    return L"Unnamed." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter);
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

}  // namespace

extern "C" HANDLE WINAPI CreateMsgQueue(LPCWSTR name, LPMSGQUEUEOPTIONS options)
{
    if (!options || options->cbMaxMessage == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto open = std::make_shared<OpenQueue>();
    open->reader = options->bReadAccess != FALSE;
    DWORD depth = options->dwMaxMessages ? options->dwMaxMessages : kDefaultDepth;
    DWORD error = open->queue.Create(name && *name ? std::wstring(name) : UnnamedQueueName(),
                                     depth, options->cbMaxMessage);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    return AddOpenQueue(std::move(open));
}

extern "C" BOOL WINAPI GetMsgQueueInfo(HANDLE queue, LPMSGQUEUEINFO info)
{
    std::shared_ptr<OpenQueue> open = FindOpenQueue(queue);
    if (!open)
        return Fail(ERROR_INVALID_HANDLE);
    if (!info || info->dwSize < sizeof *info)
        return Fail(ERROR_INVALID_PARAMETER);
    uint32_t maxMessages = 0, maxMessageSize = 0, count = 0;
    DWORD error = open->queue.Describe(&maxMessages, &maxMessageSize, &count);
    if (error != ERROR_SUCCESS)
        return Fail(error);
    DWORD size = info->dwSize;
    *info = {};
    info->dwSize = size;
    info->dwMaxMessages = maxMessages;
    info->cbMaxMessage = maxMessageSize;
    info->dwCurrentMessages = count;
    return TRUE;
}

extern "C" BOOL WINAPI ReadMsgQueue(HANDLE queue, LPVOID buffer, DWORD bufferSize,
                                    LPDWORD bytesRead, DWORD timeoutMs, DWORD *flags)
{
    std::shared_ptr<OpenQueue> open = FindOpenQueue(queue);
    if (!open || !open->reader)
        return Fail(ERROR_INVALID_HANDLE);
    if (!buffer || !bytesRead)
        return Fail(ERROR_INVALID_PARAMETER);
    uint32_t size = 0;
    DWORD error = open->queue.Read(buffer, bufferSize, &size, timeoutMs);
    if (error != ERROR_SUCCESS)
        return Fail(error);
    *bytesRead = size;
    if (flags)
        *flags = 0;
    return TRUE;
}

extern "C" BOOL WINAPI WriteMsgQueue(HANDLE queue, LPVOID data, DWORD size, DWORD timeoutMs,
                                     DWORD flags)
{
    std::shared_ptr<OpenQueue> open = FindOpenQueue(queue);
    if (!open || open->reader)
        return Fail(ERROR_INVALID_HANDLE);
    if (!data && size)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD error = open->queue.Write(data, size, timeoutMs);
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

extern "C" BOOL WINAPI CloseMsgQueue(HANDLE queue)
{
    return RemoveOpenQueue(queue) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}
