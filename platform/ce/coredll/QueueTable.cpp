#include "QueueTable.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_lock;

std::map<HANDLE, std::shared_ptr<OpenQueue>> &Table()
{
    static std::map<HANDLE, std::shared_ptr<OpenQueue>> table;
    return table;
}

}  // namespace

HANDLE AddOpenQueue(std::shared_ptr<OpenQueue> queue)
{
    HANDLE source = queue->reader ? queue->queue.DataEvent() : queue->queue.RoomEvent();
    HANDLE handle = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), source, GetCurrentProcess(), &handle, SYNCHRONIZE,
                         FALSE, 0))
        return nullptr;
    std::lock_guard<std::mutex> guard(g_lock);
    Table()[handle] = std::move(queue);
    return handle;
}

std::shared_ptr<OpenQueue> FindOpenQueue(HANDLE handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = Table().find(handle);
    return it == Table().end() ? nullptr : it->second;
}

bool RemoveOpenQueue(HANDLE handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (Table().erase(handle) == 0)
        return false;
    CloseHandle(handle);
    return true;
}
