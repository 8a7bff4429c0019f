#include "SharedQueue.h"

#include <string.h>

// Shared header; slots of (uint32_t size, maxMessageSize bytes) follow it.
struct QueueLayout {
    uint32_t magic;
    uint32_t maxMessages;
    uint32_t maxMessageSize;
    uint32_t head;
    uint32_t count;
};

namespace {

const uint32_t kMagic = 0x5153564D;  // "MVSQ"

// Kernel object names may not hold a backslash.
std::wstring ObjectName(const wchar_t *kind, const std::wstring &name)
{
    std::wstring result = L"MvQueue.";
    result += kind;
    result += L'.';
    for (wchar_t c : name)
        result += (c == L'\\') ? L'/' : c;
    return result;
}

uint64_t SlotSize(uint32_t maxMessageSize) { return sizeof(uint32_t) + maxMessageSize; }

DWORD WaitLocked(HANDLE lock)
{
    DWORD r = WaitForSingleObject(lock, INFINITE);
    return (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) ? ERROR_SUCCESS : GetLastError();
}

// Waits for `event`, then runs `act` under the lock when `possible` still
// holds: another process may have taken the message or slot in between.
template <typename Possible, typename Act>
DWORD WhenSignalled(HANDLE event, HANDLE lock, DWORD timeoutMs, Possible possible, Act act)
{
    for (;;) {
        if (WaitForSingleObject(event, timeoutMs) != WAIT_OBJECT_0)
            return ERROR_TIMEOUT;
        DWORD error = WaitLocked(lock);
        if (error != ERROR_SUCCESS)
            return error;
        if (possible()) {
            error = act();
            ReleaseMutex(lock);
            return error;
        }
        ReleaseMutex(lock);
    }
}

}  // namespace

SharedQueue::~SharedQueue() { Close(); }

DWORD SharedQueue::Create(const std::wstring &name, uint32_t maxMessages, uint32_t maxMessageSize)
{
    if (maxMessages == 0 || maxMessageSize == 0)
        return ERROR_INVALID_PARAMETER;
    return Attach(name, maxMessages, maxMessageSize, true);
}

DWORD SharedQueue::Open(const std::wstring &name) { return Attach(name, 0, 0, false); }

DWORD SharedQueue::Attach(const std::wstring &name, uint32_t maxMessages, uint32_t maxMessageSize,
                          bool create)
{
    Close();
    name_ = name;
    lock_ = CreateMutexW(nullptr, FALSE, ObjectName(L"Lock", name).c_str());
    if (!lock_)
        return GetLastError();
    DWORD error = WaitLocked(lock_);
    if (error != ERROR_SUCCESS) {
        Close();
        return error;
    }
    std::wstring mapName = ObjectName(L"Memory", name);
    bool fresh = false;
    if (create) {
        uint64_t bytes = sizeof(QueueLayout) + SlotSize(maxMessageSize) * maxMessages;
        if (bytes > 0x10000000u) {
            ReleaseMutex(lock_);
            Close();
            return ERROR_INVALID_PARAMETER;
        }
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(bytes), mapName.c_str());
        fresh = mapping_ && GetLastError() != ERROR_ALREADY_EXISTS;
    } else {
        mapping_ = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mapName.c_str());
    }
    if (mapping_)
        layout_ = static_cast<QueueLayout *>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    error = layout_ ? ERROR_SUCCESS : GetLastError();
    if (layout_ && fresh) {
        layout_->magic = kMagic;
        layout_->maxMessages = maxMessages;
        layout_->maxMessageSize = maxMessageSize;
        layout_->head = 0;
        layout_->count = 0;
    }
    if (layout_ && layout_->magic != kMagic)
        error = ERROR_INVALID_DATA;
    if (error == ERROR_SUCCESS) {
        data_ = CreateEventW(nullptr, TRUE, FALSE, ObjectName(L"Data", name).c_str());
        room_ = CreateEventW(nullptr, TRUE, FALSE, ObjectName(L"Room", name).c_str());
        if (!data_ || !room_)
            error = GetLastError();
        else
            UpdateEvents();
    }
    ReleaseMutex(lock_);
    if (error != ERROR_SUCCESS)
        Close();
    return error;
}

void SharedQueue::Close()
{
    if (layout_)
        UnmapViewOfFile(layout_);
    for (HANDLE h : {mapping_, lock_, data_, room_})
        if (h)
            CloseHandle(h);
    layout_ = nullptr;
    mapping_ = lock_ = data_ = room_ = nullptr;
}

uint8_t *SharedQueue::Slot(uint32_t index) const
{
    uint8_t *base = reinterpret_cast<uint8_t *>(layout_ + 1);
    return base + SlotSize(layout_->maxMessageSize) * (index % layout_->maxMessages);
}

void SharedQueue::UpdateEvents() const
{
    if (layout_->count > 0)
        SetEvent(data_);
    else
        ResetEvent(data_);
    if (layout_->count < layout_->maxMessages)
        SetEvent(room_);
    else
        ResetEvent(room_);
}

DWORD SharedQueue::Describe(uint32_t *maxMessages, uint32_t *maxMessageSize,
                            uint32_t *count) const
{
    if (!layout_)
        return ERROR_INVALID_HANDLE;
    DWORD error = WaitLocked(lock_);
    if (error != ERROR_SUCCESS)
        return error;
    *maxMessages = layout_->maxMessages;
    *maxMessageSize = layout_->maxMessageSize;
    *count = layout_->count;
    ReleaseMutex(lock_);
    return ERROR_SUCCESS;
}

DWORD SharedQueue::Write(const void *data, uint32_t size, DWORD timeoutMs)
{
    if (!layout_)
        return ERROR_INVALID_HANDLE;
    if (size > layout_->maxMessageSize)
        return ERROR_INSUFFICIENT_BUFFER;
    return WhenSignalled(room_, lock_, timeoutMs,
                         [&] { return layout_->count < layout_->maxMessages; },
                         [&] {
                             uint8_t *slot = Slot(layout_->head + layout_->count);
                             memcpy(slot, &size, sizeof size);
                             memcpy(slot + sizeof size, data, size);
                             layout_->count++;
                             UpdateEvents();
                             return DWORD(ERROR_SUCCESS);
                         });
}

DWORD SharedQueue::Read(void *buffer, uint32_t capacity, uint32_t *size, DWORD timeoutMs)
{
    if (!layout_)
        return ERROR_INVALID_HANDLE;
    return WhenSignalled(data_, lock_, timeoutMs, [&] { return layout_->count > 0; }, [&] {
        const uint8_t *slot = Slot(layout_->head);
        uint32_t length;
        memcpy(&length, slot, sizeof length);
        *size = length;
        // A message that does not fit stays for a larger buffer.
        if (length > capacity)
            return DWORD(ERROR_INSUFFICIENT_BUFFER);
        memcpy(buffer, slot + sizeof length, length);
        layout_->head = (layout_->head + 1) % layout_->maxMessages;
        layout_->count--;
        UpdateEvents();
        return DWORD(ERROR_SUCCESS);
    });
}
