#include "StudioPipeline.h"

#include "LinkSession.h"
#include "ModalScript.h"

#include <filesystem>

namespace {

const char kInstalled[] = "C:\\Program Files\\Marivant Studio";

}  // namespace

const char kExeCaption[] = "MarivantStudio";
const UINT kBuild = 1003, kInstall = 1004, kCreatePreflow = 32787, kMerge = 32792;

// A message box of the process with exactly that caption.
HWND MessageBoxOf(DWORD process, const char* caption)
{
    return TopWindowOf(process, [&](HWND hwnd) {
        char cls[32] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        return WindowTextOf(hwnd) == caption && std::string(cls) == "#32770"
            && !GetDlgItem(hwnd, 1111);
    });
}

// The files of a folder, without its sub-folders.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    }
    return names;
}

HWND WindowOfClass(DWORD process, const char* className)
{
    return TopWindowOf(process, [&](HWND hwnd) {
        char cls[64] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        return std::string(cls) == className;
    });
}

// The device's foreground window as the remote-management library reports it.
bool DeviceForeground(ForegroundWindowInfo* info)
{
    const Invocation call = InvokeFarctl(L"GetForegroundWindowInformation");
    if (call.Result != S_OK || call.Output.size() != sizeof *info)
        return false;
    memcpy(info, call.Output.data(), sizeof *info);
    return true;
}

bool DeviceFileExists(const wchar_t* devicePath)
{
    return GetFileAttributesW(DeviceRootPath(devicePath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string DeviceFileBytes(const wchar_t* devicePath)
{
    std::string bytes;
    return ReadLocalFile(DeviceRootPath(devicePath), bytes) ? bytes : "(missing)";
}

// Starts a device program over the link.
bool RunOnDevice(const wchar_t* program, const wchar_t* arguments)
{
    PROCESS_INFORMATION info = {};
    if (!CeCreateProcess(program, arguments, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                         &info))
        return false;
    CeCloseHandle(info.hThread);
    CeCloseHandle(info.hProcess);
    return true;
}

void InstalledStudio::SetUp()
{
    m_studio = m_dir.File("studio");
    CopyStudio();
}

void InstalledStudio::CopyStudio()
{
    std::filesystem::remove_all(m_studio);
    std::filesystem::copy(kInstalled, m_studio, std::filesystem::copy_options::recursive);
    SetPreferences(true);
}

void InstalledStudio::SetPreferences(bool hideNotice)
{
    WriteFileBytes(In("mvdesktop.set"),
                   std::string("\x01\0\0\0", 4) + (hideNotice ? '\x01' : '\0') + std::string(3, '\0'));
}

void InstalledStudio::Open(const std::string& projectPath)
{
    ASSERT_TRUE(m_process.Start(In("MarivantStudio.exe"),
                                projectPath.empty() ? "" : "\"" + projectPath + "\"", m_studio))
        << "the studio did not start: error " << GetLastError();
    m_main = m_process.MainWindow();
    ASSERT_NE(nullptr, m_main);
}

std::string InstalledStudio::NextMessage(const char* caption, int answer, DWORD ms)
{
    HWND box = nullptr;
    if (!ServeUntil([&] { return (box = MessageBoxOf(m_process.Id(), caption)) != nullptr; }, ms))
        return "";
    const std::string text = MessageBoxText(box);
    PostMessageA(box, WM_COMMAND, answer, 0);
    ServeUntil([&] { return !IsWindow(box); }, 10000);
    return text;
}

HWND InstalledStudio::OutputFolderWindow(DWORD ms)
{
    HWND folder = nullptr;
    ServeUntil([&] {
        folder = TopWindowOf(0, [&](HWND hwnd) {
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            return owner != m_process.Id() && WindowTextOf(hwnd).find("results") != std::string::npos;
        });
        return folder != nullptr;
    }, ms);
    return folder;
}

void InstalledStudio::Close()
{
    PostMessageA(m_main, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(m_process.Ended(&exitCode, 20000)) << [&] {
        std::string open;
        TopWindowOf(m_process.Id(), [&](HWND hwnd) {
            open += "[" + WindowTextOf(hwnd) + "|" + MessageBoxText(hwnd) + "]";
            return false;
        });
        return open;
    }();
}
