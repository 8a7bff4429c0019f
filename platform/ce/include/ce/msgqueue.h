// Point-to-point message queues. A queue is named or unnamed; its reader and
// writer may live in different processes. The handle a reader gets is
// signalled while the queue holds a message, a writer's while it has room,
// so both can be waited on.
#ifndef CE_MSGQUEUE_H
#define CE_MSGQUEUE_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MSGQUEUE_NOPRECOMMIT  0x00000001
#define MSGQUEUE_ALLOW_BROKEN 0x00000002

#define MSGQUEUE_MSGALERT 0x00000001

typedef struct MSGQUEUEOPTIONS_OS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwMaxMessages;   // 0: the layer's default depth
    DWORD cbMaxMessage;
    BOOL bReadAccess;
} MSGQUEUEOPTIONS, *LPMSGQUEUEOPTIONS, *PMSGQUEUEOPTIONS;

// What a queue is, as GetMsgQueueInfo tells it: the sizes its creator gave
// it (a program that opens an existing queue gets that queue's sizes, not
// the ones it asked for) and how many messages it holds. The layer keeps
// no flags, no highest count and no reader or writer counts: those are 0.
typedef struct MSGQUEUEINFO {
    DWORD dwSize;            // set by the caller
    DWORD dwFlags;
    DWORD dwMaxMessages;
    DWORD cbMaxMessage;
    DWORD dwCurrentMessages;
    DWORD dwMaxQueueMessages;
    WORD wNumReaders;
    WORD wNumWriters;
} MSGQUEUEINFO, *LPMSGQUEUEINFO, *PMSGQUEUEINFO;

HANDLE WINAPI CreateMsgQueue(LPCWSTR name, LPMSGQUEUEOPTIONS options);
BOOL WINAPI GetMsgQueueInfo(HANDLE queue, LPMSGQUEUEINFO info);
BOOL WINAPI ReadMsgQueue(HANDLE queue, LPVOID buffer, DWORD bufferSize, LPDWORD bytesRead,
                         DWORD timeoutMs, DWORD *flags);
BOOL WINAPI WriteMsgQueue(HANDLE queue, LPVOID data, DWORD size, DWORD timeoutMs, DWORD flags);
BOOL WINAPI CloseMsgQueue(HANDLE queue);

#ifdef __cplusplus
}
#endif

#endif
