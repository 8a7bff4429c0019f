#include "RemoteFiles.h"

#include "RapiLibrary.h"
#include "WendriftApp.h"

#include <stdio.h>

namespace {

const DWORD kCopyChunk = 1024;

} // namespace

CopyOutcome CopyFileToDevice(const char* localPath, const wchar_t* devicePath)
{
    // Opened first: a missing file must not cost the device the one it has.
    FILE* local = fopen(localPath, "rb");
    if (!local)
        return CopyNoLocalFile;
    g_RapiApi.CeDeleteFile(devicePath);
    HANDLE device = g_RapiApi.CeCreateFile(devicePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    CopyOutcome outcome = device == INVALID_HANDLE_VALUE ? CopyFailed : CopyDone;
    char chunk[kCopyChunk];
    size_t got = 0;
    while (outcome == CopyDone && (got = fread(chunk, 1, sizeof chunk, local)) > 0) {
        DWORD written = 0;
        if (!g_RapiApi.CeWriteFile(device, chunk, static_cast<DWORD>(got), &written, nullptr)
            || written != got)
            outcome = CopyFailed;
    }
    if (outcome == CopyDone && ferror(local))
        outcome = CopyFailed;
    fclose(local);
    if (device != INVALID_HANDLE_VALUE)
        g_RapiApi.CeCloseHandle(device);
    return outcome;
}

DeviceRead ReadDeviceFile(const wchar_t* devicePath, std::vector<char>& bytes)
{
    bytes.clear();
    HANDLE device = g_RapiApi.CeCreateFile(devicePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return DeviceReadNotOpened;
    DWORD high = 0;
    const DWORD size = g_RapiApi.CeGetFileSize(device, &high);
    bool read = size != INVALID_FILE_SIZE && high == 0;
    if (read) {
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    DWORD got = 0;
    read = read
        && (size == 0
            || (g_RapiApi.CeReadFile(device, bytes.data(), size, &got, nullptr) && got == size));
    g_RapiApi.CeCloseHandle(device);
    if (!read)
        bytes.clear();
    return read ? DeviceReadDone : DeviceReadFailed;
}

CString MakeScreenshotPath()
{
    const CString folder = StudioFolder();
    for (int number = 1;; ++number) {
        CString path;
        path.Format("%s\\%d%s", static_cast<const char*>(folder), number, "devscr.bmp");
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
}

CString DeviceFilePath(const char* name)
{
    return StudioFolder() + "\\device\\" + name;
}
