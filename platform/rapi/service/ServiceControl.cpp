#include "ServiceControl.h"

#include <stdint.h>
#include <stdio.h>

namespace rapisvc {

const wchar_t kInstanceMutex[] = L"MV_RAPISVC_INSTANCE";
const wchar_t kStopEvent[] = L"MV_RAPISVC_STOP";
const wchar_t kReadyEvent[] = L"MV_RAPISVC_READY";
const wchar_t kPortBlock[] = L"MV_RAPISVC_PORT";

namespace {

const DWORD kStopTimeoutMs = 10000;
const DWORD kStartTimeoutMs = 15000;

bool StartServingProcess(PROCESS_INFORMATION &process)
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    wchar_t commandLine[MAX_PATH + 16];
    swprintf(commandLine, MAX_PATH + 16, L"\"%ls\" /serve", path);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Detached: the service outlives this process and the console it had.
    return CreateProcessW(path, commandLine, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                          L"C:\\", &startup, &process);
}

}  // namespace

bool StopRunningService()
{
    HANDLE instance = OpenMutexW(SYNCHRONIZE, FALSE, kInstanceMutex);
    if (!instance)
        return true;
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, kStopEvent);
    if (stop)
        SetEvent(stop);
    // The mutex comes free (or abandoned) when the service has ended.
    DWORD woken = WaitForSingleObject(instance, kStopTimeoutMs);
    if (woken == WAIT_OBJECT_0 || woken == WAIT_ABANDONED)
        ReleaseMutex(instance);
    if (stop)
        CloseHandle(stop);
    CloseHandle(instance);
    return woken == WAIT_OBJECT_0 || woken == WAIT_ABANDONED;
}

unsigned StartService()
{
    if (!StopRunningService())
        return 0;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
    HANDLE block = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(uint32_t), kPortBlock);
    PROCESS_INFORMATION process = {};
    unsigned listening = 0;
    if (ready && block && ResetEvent(ready) && StartServingProcess(process)) {
        HANDLE either[2] = {ready, process.hProcess};
        if (WaitForMultipleObjects(2, either, FALSE, kStartTimeoutMs) == WAIT_OBJECT_0) {
            void *view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, sizeof(uint32_t));
            if (view) {
                listening = *static_cast<volatile uint32_t *>(view);
                UnmapViewOfFile(view);
            }
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (block)
        CloseHandle(block);
    if (ready)
        CloseHandle(ready);
    return listening;
}

void AnnounceReady(unsigned port)
{
    HANDLE block = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kPortBlock);
    if (block) {
        void *view = MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(uint32_t));
        if (view) {
            *static_cast<volatile uint32_t *>(view) = port;
            UnmapViewOfFile(view);
        }
        CloseHandle(block);
    }
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, kReadyEvent);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
}

}  // namespace rapisvc
