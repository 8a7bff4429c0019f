// The device's CAB installer, "\windows\wceload.exe". Start and end of an
// installation, top to bottom; the CABs it carries in a chain follow it.
#include <ce/ce.h>
#include <ce/devicepath.h>
#include <ce/setupdll.h>

#include "CabDescription.h"
#include "Cabinet.h"
#include "Utf8.h"
#include "wceload.h"

#include <fstream>
#include <sstream>

namespace {

const wchar_t kWindowClass[] = L"MSWCELOAD";
// Held for an installation: the device installs one CAB at a time.
const wchar_t kBusyMutex[] = L"MvWceloadInstalling";

const int kStatusId = 100;

// White behind the status text as behind the window.
LRESULT CALLBACK InstallerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    return DefWindowProcW(window, message, wParam, lParam);
}

// The installer's own window, which others look for while it works; shown
// only when the installation may talk to the user.
HWND CreateInstallerWindow(HINSTANCE instance, bool visible)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = InstallerWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateWindowExW(0, kWindowClass, L"", WS_POPUP | (visible ? WS_VISIBLE : 0), 0,
                                  0, width, height, nullptr, nullptr, instance, nullptr);
    if (window)
        CreateWindowExW(0, L"Static", L"Installing...", WS_CHILD | WS_VISIBLE | SS_CENTER, 0,
                        height / 3, width, height / 10, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId)), instance,
                        nullptr);
    if (window && visible)
        UpdateWindow(window);
    return window;
}

// Names what is being installed, once the CAB's description says it.
void ShowInstalling(HWND window, const cab::CabPlan &plan)
{
    if (!window || plan.appName.empty())
        return;
    std::wstring text = L"Installing " + cab::Widen(plan.appName) + L"...";
    SetDlgItemTextW(window, kStatusId, text.c_str());
    UpdateWindow(window);
}

// A folder of its own for the unpacked members, removed at the end.
std::wstring CreateUnpackFolder()
{
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH)
        return L"";
    for (unsigned n = 0; n < 1000; n++) {
        std::wstring folder = std::wstring(temp) + L"wceload" +
                              std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(n);
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
    }
    return L"";
}

void RemoveUnpackFolder(const std::wstring &folder, const std::vector<std::string> &members)
{
    for (const std::string &m : members)
        DeleteFileW((folder + L"\\" + cab::Widen(m)).c_str());
    RemoveDirectoryW(folder.c_str());
}

// A path the CAB names as a path of the device's own file system; false
// when it leads outside the device.
bool ResolveDevicePath(std::string *path)
{
    std::wstring local;
    uint32_t refused = 0;
    if (!ce::DevicePathToLocal(cab::Widen(*path), local, refused))
        return false;
    *path = cab::Narrow(local);
    return true;
}

// Every destination, the command to run afterwards and the chained CABs as
// paths of the device's own file system; false, naming the first, when one
// leads outside it.
bool ResolveDevicePaths(cab::CabPlan *plan, std::vector<std::wstring> *chain, std::string *error)
{
    for (cab::CabFile &f : plan->files) {
        if (!ResolveDevicePath(&f.folder)) {
            *error = "the CAB would place \"" + f.name + "\" in \"" + f.folder +
                     "\", which is not a folder of the device";
            return false;
        }
    }
    if (!plan->runProgram.empty() && !ResolveDevicePath(&plan->runProgram)) {
        *error = "the CAB would run \"" + plan->runProgram + "\", which is not a program of the device";
        return false;
    }
    chain->clear();
    for (const std::wstring &member : ChainedCabs(*plan)) {
        std::string path = cab::Narrow(member);
        if (!ResolveDevicePath(&path)) {
            *error = "the CAB chains \"" + cab::Narrow(member) + "\", which is not a file of the device";
            return false;
        }
        chain->push_back(cab::Widen(path));
    }
    return true;
}

bool HasMember(const std::vector<std::string> &members, const std::string &name)
{
    for (const std::string &m : members) {
        if (cab::SameText(m, name))
            return true;
    }
    return false;
}

// Unpacks the CAB and reads its description; every member the description
// names must be there, and every path it names inside the device (the
// chained CABs' in `chain`).
bool UnpackCab(const std::wstring &cabPath, const std::wstring &folder,
               std::vector<std::string> *members, cab::CabPlan *plan,
               std::vector<std::wstring> *chain, std::string *error)
{
    if (!cab::ExtractCabinet(cabPath, folder, members, error))
        return false;
    std::ifstream in((folder + L"\\" + cab::Widen(cab::kDescriptionMember)).c_str(),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !cab::ReadDescription(text.str(), plan, error)) {
        if (error->empty())
            *error = "the CAB carries no description";
        return false;
    }
    std::vector<cab::CabFile> named = plan->files;
    if (!plan->setupLibrary.member.empty())
        named.push_back(plan->setupLibrary);
    for (const cab::CabFile &f : named) {
        if (!HasMember(*members, f.member) || !cab::IsPlainFileName(f.name)) {
            *error = "the CAB lacks \"" + f.member + "\"";
            return false;
        }
    }
    return ResolveDevicePaths(plan, chain, error);
}

struct SetupLibrary {
    HMODULE module = nullptr;
    Install_InitProc init = nullptr;
    Install_ExitProc exit = nullptr;
};

SetupLibrary LoadSetupLibrary(const cab::CabPlan &plan, const std::wstring &folder)
{
    SetupLibrary setup;
    if (plan.setupLibrary.member.empty())
        return setup;
    setup.module = LoadLibraryW((folder + L"\\" + cab::Widen(plan.setupLibrary.member)).c_str());
    if (setup.module) {
        setup.init = reinterpret_cast<Install_InitProc>(
            reinterpret_cast<void *>(GetProcAddress(setup.module, "Install_Init")));
        setup.exit = reinterpret_cast<Install_ExitProc>(
            reinterpret_cast<void *>(GetProcAddress(setup.module, "Install_Exit")));
    }
    return setup;
}

void RemoveInstalledFiles(const std::vector<std::wstring> &installed)
{
    for (const std::wstring &file : installed)
        DeleteFileW(file.c_str());
}

// The setup library's hooks around the file and registry work. False when
// the library cannot be loaded, cancels, or asks for the installation to
// be undone.
bool InstallWithSetup(const cab::CabPlan &plan, const std::wstring &folder, HWND window,
                      std::string *error)
{
    SetupLibrary setup = LoadSetupLibrary(plan, folder);
    if (!plan.setupLibrary.member.empty() && !setup.module) {
        *error = "the setup library cannot be loaded";
        return false;
    }
    std::wstring installDir = cab::Widen(plan.installDir);
    bool ok = !setup.init ||
              setup.init(window, TRUE, FALSE, installDir.c_str()) == codeINSTALL_INIT_CONTINUE;
    if (!ok)
        *error = "the setup library cancelled the installation";
    std::vector<std::wstring> installed;
    InstallCounts counts;
    if (ok) {
        CopyCabFiles(plan, folder, &installed, &counts);
        WriteCabRegistry(plan, &counts);
    }
    if (ok && setup.exit &&
        setup.exit(window, installDir.c_str(), counts.failedDirs, counts.failedFiles,
                   counts.failedRegKeys, counts.failedRegValues, 0) != codeINSTALL_EXIT_DONE) {
        RemoveInstalledFiles(installed);
        *error = "the setup library undid the installation";
        ok = false;
    }
    if (ok && (counts.failedDirs || counts.failedFiles || counts.failedRegKeys ||
               counts.failedRegValues)) {
        *error = "not every file or registry value could be written";
        ok = false;
    }
    if (setup.module)
        FreeLibrary(setup.module);
    return ok;
}

// The command the CAB names to run once everything is in place.
void RunAfterInstall(const cab::CabPlan &plan)
{
    if (plan.runProgram.empty())
        return;
    std::wstring program = cab::Widen(plan.runProgram);
    std::wstring parameters = cab::Widen(plan.runParameters);
    PROCESS_INFORMATION info = {};
    if (CreateProcess(program.c_str(), &parameters[0], nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, nullptr, &info)) {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}

// The installation's turn, or nullptr while another installer works (one
// ended from outside leaves its turn abandoned, which is taken over).
HANDLE TakeTurn()
{
    HANDLE turn = CreateMutexW(nullptr, FALSE, kBusyMutex);
    if (!turn)
        return nullptr;
    DWORD waited = WaitForSingleObject(turn, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return turn;
    CloseHandle(turn);
    return nullptr;
}

void ReportFailure(HWND window, const InstallerOptions &options, const cab::CabPlan &plan,
                   const std::string &error)
{
    if (options.noUi || options.silent)
        return;
    std::wstring text = L"Installation of " +
                        (plan.appName.empty() ? options.cab : cab::Widen(plan.appName)) +
                        L" was unsuccessful.\n\n" + cab::Widen(error);
    MessageBoxW(window, text.c_str(), L"Installation", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    InstallerOptions options;
    if (!ParseInstallerOptions(commandLine, &options))
        return 2;
    // A second installer started meanwhile ends at once and installs nothing.
    HANDLE turn = TakeTurn();
    if (!turn)
        return 1;
    HWND window = CreateInstallerWindow(instance, !options.noUi);
    std::wstring folder = CreateUnpackFolder();
    std::vector<std::string> members;
    cab::CabPlan plan;
    std::vector<std::wstring> chain;
    std::string error = folder.empty() ? "no folder to unpack into" : "";
    bool ok = !folder.empty() && UnpackCab(options.cab, folder, &members, &plan, &chain, &error);
    if (ok)
        ShowInstalling(window, plan);
    ok = ok && InstallWithSetup(plan, folder, window, &error);
    if (!folder.empty())
        RemoveUnpackFolder(folder, members);
    if (ok && !options.noDelete)
        DeleteFileW(options.cab.c_str());
    if (ok)
        RunAfterInstall(plan);
    else
        ReportFailure(window, options, plan, error);
    if (window)
        DestroyWindow(window);
    // The chained CABs take their turns one after the other; one that cannot
    // fails the installation.
    ReleaseMutex(turn);
    CloseHandle(turn);
    if (ok && !InstallChainedCabs(chain, options, &error)) {
        ReportFailure(nullptr, options, plan, error);
        ok = false;
    }
    return ok ? 0 : 1;
}
