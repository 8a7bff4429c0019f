// What the PC-side tests of the link and of the device's remote functions
// share: a session with the device, files copied both ways over the link,
// and the device's files seen directly, as a check of where things landed.
#pragma once

#include <rapi/rapi.h>

#include <string>

// Connects (CeRapiInitEx and a wait for its event, at most 10 s, as the
// studio waits) and returns the connection's result.
HRESULT ConnectToDevice();

// Copies bytes into a device file over the link, in chunks of `chunk`
// bytes; false when any call fails.
bool WriteDeviceFile(const wchar_t *devicePath, const std::string &bytes, DWORD chunk = 65536);
bool CopyFileToDevice(const wchar_t *localPath, const wchar_t *devicePath);
// A device file's bytes, read over the link with one CeReadFile of its
// size; false when it cannot be opened or read whole.
bool ReadDeviceFile(const wchar_t *devicePath, std::string &bytes);
// Polls CeGetFileAttributes until the file exists or `ms` pass.
bool WaitForDeviceFile(const wchar_t *devicePath, DWORD ms);

// The device's file system as the PC's prefix sees the other prefix:
// MV_DEVICE_ROOT (a Z: path to the device's C:) and the device path.
std::wstring DeviceRootPath(const wchar_t *devicePath);
bool ReadLocalFile(const std::wstring &path, std::string &bytes);

// A file of the build, as Wine sees the host's files on Z:.
std::wstring BuiltFile(const char *hostPath);
