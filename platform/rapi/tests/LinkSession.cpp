#include "LinkSession.h"

#include <stdio.h>

HRESULT ConnectToDevice()
{
    static RAPIINIT init;
    init = {};
    init.cbSize = sizeof init;
    HRESULT started = CeRapiInitEx(&init);
    if (FAILED(started))
        return started;
    if (WaitForSingleObject(RapiInitEvent(&init), 10000) != WAIT_OBJECT_0)
        return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    return init.hrRapiInit;
}

bool WriteDeviceFile(const wchar_t *devicePath, const std::string &bytes, DWORD chunk)
{
    CeDeleteFile(devicePath);
    HANDLE file = CeCreateFile(devicePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size(); done += chunk) {
        DWORD size = bytes.size() - done < chunk ? DWORD(bytes.size() - done) : chunk;
        DWORD written = 0;
        ok = CeWriteFile(file, bytes.data() + done, size, &written, nullptr) && written == size;
    }
    return CeCloseHandle(file) && ok;
}

bool CopyFileToDevice(const wchar_t *localPath, const wchar_t *devicePath)
{
    std::string bytes;
    return ReadLocalFile(localPath, bytes) && WriteDeviceFile(devicePath, bytes);
}

bool ReadDeviceFile(const wchar_t *devicePath, std::string &bytes)
{
    HANDLE file = CeCreateFile(devicePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = CeGetFileSize(file, nullptr);
    bytes.assign(size == INVALID_FILE_SIZE ? 0 : size, '\0');
    DWORD read = 0;
    bool ok = size != INVALID_FILE_SIZE &&
              CeReadFile(file, &bytes[0], size, &read, nullptr) && read == size;
    CeCloseHandle(file);
    return ok;
}

bool WaitForDeviceFile(const wchar_t *devicePath, DWORD ms)
{
    DWORD start = GetTickCount();
    while (CeGetFileAttributes(devicePath) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(50);
    }
    return true;
}

std::wstring DeviceRootPath(const wchar_t *devicePath)
{
    wchar_t root[MAX_PATH] = {};
    GetEnvironmentVariableW(L"MV_DEVICE_ROOT", root, MAX_PATH);
    std::wstring path = root;
    if (devicePath[0] != L'\\')
        path += L'\\';
    return path + devicePath;
}

bool ReadLocalFile(const std::wstring &path, std::string &bytes)
{
    FILE *file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

std::wstring BuiltFile(const char *hostPath)
{
    std::wstring path = L"Z:";
    for (const char *p = hostPath; *p; ++p)
        path += *p == '/' ? L'\\' : wchar_t(*p);
    return path;
}
