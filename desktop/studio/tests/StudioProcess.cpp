#include "StudioProcess.h"

#include "ModalScript.h"

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <sstream>

namespace {

struct Search {
    DWORD process;
    const std::function<bool(HWND)>* matches;
    HWND found;
};

} // namespace

HWND TopWindowOf(DWORD process, const std::function<bool(HWND)>& matches)
{
    Search search = {process, &matches, nullptr};
    EnumWindows([](HWND hwnd, LPARAM param) {
        Search* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if ((s->process == 0 || owner == s->process) && IsWindowVisible(hwnd)
            && (*s->matches)(hwnd)) {
            s->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTextOf(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND TopWindowCaptioned(DWORD process, const char* captionStart)
{
    return TopWindowOf(process, [&](HWND hwnd) {
        return WindowTextOf(hwnd).compare(0, strlen(captionStart), captionStart) == 0;
    });
}

bool RunForPng(const std::string& command, const std::string& pngFile)
{
    const std::string windowsPath = "Z:" + pngFile;
    DeleteFileA(windowsPath.c_str());
    // A program of the Linux machine: Wine starts it detached, so its file
    // is awaited whole (a PNG ends with its IEND chunk). Wine hands back no
    // handles for it and leaves stale values in the record, which are not
    // closed: one can be a handle of this process, such as the RAPI link's
    // socket.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::string line = command;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    return ServeUntil([&] {
        std::ifstream in(windowsPath.c_str(), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        const std::string png = all.str();
        return png.size() > 12 && png.compare(png.size() - 8, 4, "IEND") == 0;
    }, 20000);
}

bool ScreenshotOfArea(const RECT& area, const std::string& pngFile)
{
    char command[1024];
    snprintf(command, sizeof command, "/usr/bin/import -window root -crop %ldx%ld+%ld+%ld +repage %s",
             area.right - area.left, area.bottom - area.top, area.left, area.top, pngFile.c_str());
    return RunForPng(command, pngFile);
}

StudioProcess::~StudioProcess()
{
    if (!m_info.hProcess)
        return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hProcess);
    CloseHandle(m_info.hThread);
}

bool StudioProcess::Start(const std::string& program, const std::string& arguments,
                          const std::string& folder)
{
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &m_info);
}

HWND StudioProcess::WaitForWindow(const char* captionStart, DWORD ms)
{
    HWND window = nullptr;
    ServeUntil([&] { return (window = TopWindowCaptioned(Id(), captionStart)) != nullptr; }, ms);
    return window;
}

HWND StudioProcess::MainWindow(DWORD ms)
{
    // The main window holds the page tabs; message boxes share its caption.
    HWND window = nullptr;
    ServeUntil([&] {
        window = TopWindowOf(Id(), [](HWND hwnd) { return GetDlgItem(hwnd, 1111) != nullptr; });
        return window != nullptr;
    }, ms);
    return window;
}

bool StudioProcess::Ended(DWORD* exitCode, DWORD ms)
{
    const bool ended =
        ServeUntil([&] { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0; }, ms);
    GetExitCodeProcess(m_info.hProcess, exitCode);
    return ended;
}
