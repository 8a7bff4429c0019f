// This process's open message queues, by the handle CreateMsgQueue gave out.
#ifndef COREDLL_QUEUETABLE_H
#define COREDLL_QUEUETABLE_H

#include "SharedQueue.h"

#include <memory>

struct OpenQueue {
    SharedQueue queue;
    bool reader = false;
};

// Takes the queue; returns its handle (a waitable duplicate of its data event
// for a reader, of its room event for a writer), or nullptr.
HANDLE AddOpenQueue(std::shared_ptr<OpenQueue> queue);
// The queue of `handle`, or nullptr when it is not a queue of this process.
// A blocked read or write keeps its queue alive past a close.
std::shared_ptr<OpenQueue> FindOpenQueue(HANDLE handle);
bool RemoveOpenQueue(HANDLE handle);

#endif
