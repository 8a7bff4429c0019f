// MarivantStudio.exe run as a process of its own, from a folder that a test
// made, and found by its windows; ended by the test if it still runs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// A visible top-level window of the process (any process with 0) that
// meets the condition; null when there is none.
HWND TopWindowOf(DWORD process, const std::function<bool(HWND)>& matches);
// One whose caption begins so.
HWND TopWindowCaptioned(DWORD process, const char* captionStart);
std::string WindowTextOf(HWND window);

// Runs the Linux machine's command, which writes the PNG (a path of that
// machine), and waits at most 20 s until the file is whole.
bool RunForPng(const std::string& command, const std::string& pngFile);
// Writes a PNG of that part of the PC's screen and waits until it is whole.
bool ScreenshotOfArea(const RECT& area, const std::string& pngFile);

class StudioProcess {
public:
    StudioProcess() = default;
    StudioProcess(const StudioProcess&) = delete;
    StudioProcess& operator=(const StudioProcess&) = delete;
    ~StudioProcess();

    // Starts the program with the arguments, its current folder as given.
    bool Start(const std::string& program, const std::string& arguments,
               const std::string& folder);
    // The main window once it shows (at most ms).
    HWND MainWindow(DWORD ms = 10000);
    // A window of this process whose caption begins so, once it shows.
    HWND WaitForWindow(const char* captionStart, DWORD ms);
    bool Ended(DWORD* exitCode, DWORD ms = 10000);
    DWORD Id() const { return m_info.dwProcessId; }

private:
    PROCESS_INFORMATION m_info = {};
};
