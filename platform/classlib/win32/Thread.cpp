#include <classlib/Thread.h>

#include <process.h>

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

unsigned __stdcall CWinThread::Run(void* thread)
{
    CWinThread* self = static_cast<CWinThread*>(thread);
    const UINT exitCode = self->m_proc(self->m_param);
    if (self->m_bAutoDelete)
        delete self;
    return exitCode;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize,
                           DWORD flags)
{
    CWinThread* thread = new CWinThread(proc, param);
    // Suspended until the object holds its handle and the priority is set.
    unsigned id = 0;
    thread->m_hThread = reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, stackSize, CWinThread::Run, thread, CREATE_SUSPENDED, &id));
    if (!thread->m_hThread) {
        delete thread;
        return nullptr;
    }
    thread->m_nThreadID = id;
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}
