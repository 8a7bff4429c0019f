// Worker threads: a function run on a thread of its own with one parameter,
// whose result is the thread's exit code.
#pragma once

#include <windows.h>

typedef UINT (*AFX_THREADPROC)(LPVOID param);

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_proc(proc), m_param(param) {}
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    ~CWinThread();

    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    // The object deletes itself when the thread ends, handle included. To
    // wait for the thread, start it suspended, clear this, resume it, and
    // delete the object after the wait.
    BOOL m_bAutoDelete = TRUE;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD);
    static unsigned __stdcall Run(void* thread);

    AFX_THREADPROC m_proc;
    LPVOID m_param;
};

// Starts proc(param) on a new thread: the thread's object, null when it
// could not start. flags CREATE_SUSPENDED leaves it for ResumeThread.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param,
                           int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0);
