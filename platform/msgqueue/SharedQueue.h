// A message queue in named shared memory, so that its reader and writer may
// live in different processes. The ring of fixed-size slots is guarded by a
// named mutex; two manual-reset events tell readers that a message waits and
// writers that a slot is free. Used by coredll.dll's message-queue calls and
// by the simulated device when it delivers power notifications.
#ifndef SHARED_QUEUE_H
#define SHARED_QUEUE_H

#include <windows.h>
#include <stdint.h>
#include <string>

struct QueueLayout;

class SharedQueue {
public:
    SharedQueue() = default;
    ~SharedQueue();
    SharedQueue(const SharedQueue &) = delete;
    SharedQueue &operator=(const SharedQueue &) = delete;

    // Creates the queue, or joins it when it exists (the existing sizes hold).
    // On failure returns a Win32 error code and the queue stays closed.
    DWORD Create(const std::wstring &name, uint32_t maxMessages, uint32_t maxMessageSize);
    // Joins an existing queue only.
    DWORD Open(const std::wstring &name);
    void Close();

    // Its sizes, as its creator made it, and the messages it holds now.
    DWORD Describe(uint32_t *maxMessages, uint32_t *maxMessageSize, uint32_t *count) const;

    DWORD Write(const void *data, uint32_t size, DWORD timeoutMs);
    DWORD Read(void *buffer, uint32_t capacity, uint32_t *size, DWORD timeoutMs);

    // Signalled while a message waits / while a slot is free.
    HANDLE DataEvent() const { return data_; }
    HANDLE RoomEvent() const { return room_; }
    const std::wstring &Name() const { return name_; }

private:
    DWORD Attach(const std::wstring &name, uint32_t maxMessages, uint32_t maxMessageSize,
                 bool create);
    uint8_t *Slot(uint32_t index) const;
    void UpdateEvents() const;

    std::wstring name_;
    HANDLE mapping_ = nullptr;
    QueueLayout *layout_ = nullptr;
    HANDLE lock_ = nullptr;
    HANDLE data_ = nullptr;
    HANDLE room_ = nullptr;
};

#endif
