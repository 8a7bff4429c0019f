#include "ClientLog.h"

#include "ClientSettings.h"
#include "DeviceLog.h"

#include <stdarg.h>
#include <stdio.h>

#include <deque>
#include <string>

// Lines waiting for the writer; a burst larger than this while the writer
// is behind loses its newest lines.
static const size_t MaxWaitingLines = 1024;
// How long the end of the program waits for the waiting lines.
static const DWORD WriterEndWait = 5000;

struct WaitingLine {
    std::string Path;
    std::string Text;
};

// Held only to queue or take a line, never across the file's work.
static SRWLOCK g_LinesLock = SRWLOCK_INIT;
static CONDITION_VARIABLE g_LinesWaiting = CONDITION_VARIABLE_INIT;
static std::deque<WaitingLine> g_Lines;
static bool g_bWriterEnding;
static HANDLE g_hWriterThread;
static INIT_ONCE g_WriterStart = INIT_ONCE_STATIC_INIT;

static DWORD WINAPI LogWriterThread(LPVOID)
{
    for (;;) {
        AcquireSRWLockExclusive(&g_LinesLock);
        while (g_Lines.empty() && !g_bWriterEnding)
            SleepConditionVariableSRW(&g_LinesWaiting, &g_LinesLock, INFINITE, 0);
        if (g_Lines.empty()) {
            ReleaseSRWLockExclusive(&g_LinesLock);
            return 0;
        }
        WaitingLine line = std::move(g_Lines.front());
        g_Lines.pop_front();
        ReleaseSRWLockExclusive(&g_LinesLock);
        AppendLogLine(line.Path.c_str(), line.Text);
    }
}

static BOOL CALLBACK StartLogWriter(PINIT_ONCE, PVOID, PVOID *)
{
    g_hWriterThread = CreateThread(nullptr, 0, LogWriterThread, nullptr, 0, nullptr);
    return TRUE;
}

// The writer, started with the first line; false when it cannot be.
static bool LogWriterRuns()
{
    InitOnceExecuteOnce(&g_WriterStart, StartLogWriter, nullptr, nullptr);
    return g_hWriterThread != nullptr;
}

void ClientLogLine(const char *message)
{
    char path[MAX_PATH];
    if (!LogFileInForce(path))
        return;
    // Stamped under the lock, so that the lines stand in the file in the
    // order of their stamps.
    AcquireSRWLockExclusive(&g_LinesLock);
    std::string line = FormatLogLine(message);
    bool handedOver = !g_bWriterEnding && LogWriterRuns();
    if (handedOver && g_Lines.size() < MaxWaitingLines)
        g_Lines.push_back({path, line});
    ReleaseSRWLockExclusive(&g_LinesLock);
    if (handedOver)
        WakeConditionVariable(&g_LinesWaiting);
    else
        AppendLogLine(path, line);
}

void ClientLog(const char *format, ...)
{
    char line[260];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    ClientLogLine(line);
}

void EndClientLog()
{
    AcquireSRWLockExclusive(&g_LinesLock);
    g_bWriterEnding = true;
    ReleaseSRWLockExclusive(&g_LinesLock);
    WakeConditionVariable(&g_LinesWaiting);
    if (!g_hWriterThread)
        return;
    WaitForSingleObject(g_hWriterThread, WriterEndWait);
    CloseHandle(g_hWriterThread);
    g_hWriterThread = nullptr;
}
