#include "ServiceControl.h"

#include "LinkProof.h"
#include "RapiWire.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace rapisvc {

const wchar_t kInstanceMutex[] = L"MV_RAPISVC_INSTANCE";
const wchar_t kStopEvent[] = L"MV_RAPISVC_STOP";
const wchar_t kReadyEvent[] = L"MV_RAPISVC_READY";
const wchar_t kReadyBlock[] = L"MV_RAPISVC_READY_BLOCK";

namespace {

const DWORD kStopTimeoutMs = 10000;
const DWORD kStartTimeoutMs = 15000;

// The shared block of kReadyBlock. It lives in the device, as the service
// does; the PC side gets the secret only from /start's output.
struct ReadyBlock {
    uint32_t Port;
    char Secret[rapiwire::kSecretLength + 1];
};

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

ServiceAddress StartService()
{
    ServiceAddress address;
    if (!StopRunningService())
        return address;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
    HANDLE block = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(ReadyBlock), kReadyBlock);
    PROCESS_INFORMATION process = {};
    if (ready && block && ResetEvent(ready) && StartServingProcess(process)) {
        HANDLE either[2] = {ready, process.hProcess};
        if (WaitForMultipleObjects(2, either, FALSE, kStartTimeoutMs) == WAIT_OBJECT_0) {
            void *view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, sizeof(ReadyBlock));
            if (view) {
                ReadyBlock published = *static_cast<const ReadyBlock *>(view);
                UnmapViewOfFile(view);
                published.Secret[rapiwire::kSecretLength] = 0;
                address.Port = published.Port;
                address.Secret = published.Secret;
                SecureZeroMemory(&published, sizeof published);
            }
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (block)
        CloseHandle(block);
    if (ready)
        CloseHandle(ready);
    return address;
}

std::string MakeSecret()
{
    rapiwire::Bytes random;
    std::string secret;
    if (!rapilink::RandomBytes(rapiwire::kSecretLength / 2, random))
        return secret;
    static const char kDigits[] = "0123456789abcdef";
    for (uint8_t byte : random) {
        secret += kDigits[byte >> 4];
        secret += kDigits[byte & 15];
    }
    SecureZeroMemory(random.data(), random.size());
    return secret;
}

void AnnounceReady(unsigned port, const std::string &secret)
{
    HANDLE block = OpenFileMappingW(FILE_MAP_WRITE, FALSE, kReadyBlock);
    if (block) {
        void *view = MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, sizeof(ReadyBlock));
        if (view) {
            auto *published = static_cast<ReadyBlock *>(view);
            published->Port = port;
            memset(published->Secret, 0, sizeof published->Secret);
            secret.copy(published->Secret, rapiwire::kSecretLength);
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
