// Files between the studio and the connected device, through the bound RAPI
// library: copies to the device and whole device files read back.
#pragma once

#include <classlib/StringClass.h>

#include <windows.h>

#include <vector>

enum CopyOutcome {
    CopyDone,
    // Nothing happened on the device: the local file is not there.
    CopyNoLocalFile,
    // The device file could not be made or written whole.
    CopyFailed,
};

// Copies a PC file to the device, replacing the device's file when the
// device lets it be deleted.
CopyOutcome CopyFileToDevice(const char* localPath, const wchar_t* devicePath);

enum DeviceRead {
    DeviceReadDone,
    // The file could not be opened: nothing else was done.
    DeviceReadNotOpened,
    // Opened, but its size could not be read or held, or fewer bytes came.
    DeviceReadFailed,
};

// A device file's bytes, read whole in one call of its size.
DeviceRead ReadDeviceFile(const wchar_t* devicePath, std::vector<char>& bytes);

// "<studio folder>\<n>devscr.bmp" for the first n from 1 on whose file does
// not exist yet.
CString MakeScreenshotPath();

// The studio's files that go to the device, in "device" beside it.
CString DeviceFilePath(const char* name);
