// The class library's worker threads under Wine: the function runs on a
// thread of its own with its parameter and priority; a thread started
// suspended and kept can be waited for and gives its result as exit code.
#include <classlib/Thread.h>

#include <gtest/gtest.h>

namespace {

struct WorkerRun {
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD threadId = 0;
    int priority = 0;
    ~WorkerRun() { CloseHandle(done); }
};

UINT Record(LPVOID param)
{
    WorkerRun* run = static_cast<WorkerRun*>(param);
    run->threadId = GetCurrentThreadId();
    run->priority = GetThreadPriority(GetCurrentThread());
    SetEvent(run->done);
    return 0x800705B4;
}

TEST(ClassLibThread, RunsTheFunctionOnAThreadOfItsOwn)
{
    WorkerRun run;
    ASSERT_NE(nullptr, AfxBeginThread(Record, &run, THREAD_PRIORITY_BELOW_NORMAL));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(run.done, 10000));
    EXPECT_NE(0u, run.threadId);
    EXPECT_NE(GetCurrentThreadId(), run.threadId);
    EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, run.priority);
    // The thread's object closed its handle; the thread is awaited through
    // one of the test's own, unless it has gone already.
    if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, run.threadId)) {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
        CloseHandle(thread);
    }
}

TEST(ClassLibThread, AThreadKeptCanBeWaitedForAndGivesItsResult)
{
    WorkerRun run;
    CWinThread* thread = AfxBeginThread(Record, &run, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    thread->m_bAutoDelete = FALSE;
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(run.done, 0));
    // Suspended once, by the start.
    EXPECT_EQ(1u, thread->ResumeThread());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread->m_hThread, 10000));
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(0x800705B4u, exitCode);
    EXPECT_EQ(thread->m_nThreadID, run.threadId);
    EXPECT_EQ(THREAD_PRIORITY_NORMAL, run.priority);
    delete thread;
}

} // namespace
