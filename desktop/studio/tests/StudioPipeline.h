// The studio as a user has it: the program installed in the PC's prefix,
// copied with everything beside it into a folder of the test's own and run
// from there as a process; and the device that it reaches over the RAPI
// link, seen through the device's C: and through the remote library.
#pragma once

#include "FarctlInvoke.h"
#include "ForegroundWindowInfo.h"
#include "StudioProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The caption of the studio's message boxes: its executable's name.
extern const char kExeCaption[];
extern const UINT kBuild, kInstall, kCreatePreflow, kMerge;

// A message box of the process with exactly that caption.
HWND MessageBoxOf(DWORD process, const char* caption);
// The files of a folder, without its sub-folders.
std::vector<std::string> FilesIn(const std::string& folder);
HWND WindowOfClass(DWORD process, const char* className);

// The device's foreground window as the remote-management library reports it.
bool DeviceForeground(ForegroundWindowInfo* info);
bool DeviceFileExists(const wchar_t* devicePath);
std::string DeviceFileBytes(const wchar_t* devicePath);
// Starts a device program over the link.
bool RunOnDevice(const wchar_t* program, const wchar_t* arguments);

class InstalledStudio : public testing::Test {
protected:
    void SetUp() override;
    // The installed studio copied afresh into the test's folder, with the
    // CAB notice hidden.
    void CopyStudio();

    // Quick Help stays away; the CAB notice as the test wants it.
    void SetPreferences(bool hideNotice);
    std::string In(const std::string& name) const { return m_studio + "\\" + name; }

    // The studio started on the project (none when empty).
    void Open(const std::string& projectPath);
    // The message box that the studio shows next with that caption: its
    // text, answered with the button. Empty when none came in time.
    std::string NextMessage(const char* caption = kExeCaption, int answer = IDOK,
                            DWORD ms = 120000);
    // The shell's window of the output folder, once the build opened it.
    HWND OutputFolderWindow(DWORD ms);
    // Ends the studio as the user closes it.
    void Close();

    TempDir m_dir;
    std::string m_studio;
    StudioProcess m_process;
    HWND m_main = nullptr;
};
