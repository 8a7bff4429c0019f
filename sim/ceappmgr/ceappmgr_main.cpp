// The PC's application manager: installs the CABs that an installation
// description names on the connected device. Each CAB is copied over the
// RAPI link into the device's "\windows\temp" and the device's installer
// is started on it, which deletes it once installed.
//
//   CEAppMgr.exe DESCRIPTION
//
// The description is an .ini file: [CEAppManager] Component names the
// components (comma-separated), and each component's section lists its
// CabFiles (comma-separated, relative to the description's folder).
// Exit code 0 when every CAB was handed over, 1 when the description, a
// CAB or the device fails (no device answers within 10 s), 2 without a
// description.
#include <rapi/rapi.h>

#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const DWORD kConnectWaitMs = 10000;
const wchar_t kDeviceFolder[] = L"\\windows\\temp\\";

std::wstring Trimmed(const std::wstring &text)
{
    size_t begin = text.find_first_not_of(L" \t");
    size_t end = text.find_last_not_of(L" \t");
    return begin == std::wstring::npos ? L"" : text.substr(begin, end - begin + 1);
}

std::vector<std::wstring> SplitList(const std::wstring &list)
{
    std::vector<std::wstring> items;
    std::wistringstream in(list);
    for (std::wstring item; std::getline(in, item, L',');) {
        item = Trimmed(item);
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}

std::wstring IniValue(const std::wstring &ini, const std::wstring &section, const wchar_t *key)
{
    wchar_t value[1024] = L"";
    GetPrivateProfileStringW(section.c_str(), key, L"", value, 1024, ini.c_str());
    return value;
}

bool IsFullPath(const std::wstring &path)
{
    return (path.size() > 1 && path[1] == L':') || (!path.empty() && path[0] == L'\\');
}

// The CABs of every component, as paths on the PC.
bool ReadCabFiles(const std::wstring &ini, std::vector<std::wstring> *cabs, std::string *error)
{
    std::wstring folder = ini.substr(0, ini.find_last_of(L"\\/") + 1);
    std::vector<std::wstring> components = SplitList(IniValue(ini, L"CEAppManager", L"Component"));
    if (components.empty()) {
        *error = "the description names no component";
        return false;
    }
    for (const std::wstring &component : components) {
        for (const std::wstring &cab : SplitList(IniValue(ini, component, L"CabFiles")))
            cabs->push_back(IsFullPath(cab) ? cab : folder + cab);
    }
    if (cabs->empty()) {
        *error = "the description names no CAB";
        return false;
    }
    for (const std::wstring &cab : *cabs) {
        if (GetFileAttributesW(cab.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            *error = "a CAB it names cannot be found";
            return false;
        }
    }
    return true;
}

bool ConnectToDevice()
{
    RAPIINIT init = {sizeof init, 0, 0};
    if (FAILED(CeRapiInitEx(&init)))
        return false;
    if (WaitForSingleObject(RapiInitEvent(&init), kConnectWaitMs) == WAIT_OBJECT_0 &&
        SUCCEEDED(init.hrRapiInit))
        return true;
    CeRapiUninit();
    return false;
}

bool CopyToDevice(const std::wstring &local, const std::wstring &device)
{
    std::ifstream in(local.c_str(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    std::string bytes = all.str();
    if (!in)
        return false;
    HANDLE file = CeCreateFile(device.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    const size_t kChunk = 65536;
    for (size_t done = 0; ok && done < bytes.size(); done += kChunk) {
        DWORD size = static_cast<DWORD>(std::min(kChunk, bytes.size() - done)), written = 0;
        ok = CeWriteFile(file, bytes.data() + done, size, &written, nullptr) && written == size;
    }
    return CeCloseHandle(file) && ok;
}

// Copies the CAB to the device and starts the device's installer on it.
bool InstallOnDevice(const std::wstring &cab)
{
    std::wstring device = kDeviceFolder + cab.substr(cab.find_last_of(L"\\/") + 1);
    if (!CopyToDevice(cab, device))
        return false;
    std::wstring parameters = L"\"" + device + L"\"";
    PROCESS_INFORMATION info = {};
    if (!CeCreateProcess(L"wceload.exe", parameters.c_str(), nullptr, nullptr, FALSE, 0, nullptr,
                         nullptr, nullptr, &info))
        return false;
    CeCloseHandle(info.hThread);
    CeCloseHandle(info.hProcess);
    return true;
}

std::string Narrow(const std::wstring &text) { return std::string(text.begin(), text.end()); }

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fputs("usage: CEAppMgr DESCRIPTION\n", stderr);
        return 2;
    }
    wchar_t ini[MAX_PATH];
    DWORD length = GetFullPathNameW(argv[1], MAX_PATH, ini, nullptr);
    std::vector<std::wstring> cabs;
    std::string error;
    if (length == 0 || length >= MAX_PATH || !ReadCabFiles(ini, &cabs, &error)) {
        fprintf(stderr, "CEAppMgr: %s: %s\n", Narrow(argv[1]).c_str(),
                error.empty() ? "no such description" : error.c_str());
        return 1;
    }
    if (!ConnectToDevice()) {
        fputs("CEAppMgr: no device is connected\n", stderr);
        return 1;
    }
    int exitCode = 0;
    for (const std::wstring &cab : cabs) {
        if (!InstallOnDevice(cab)) {
            fprintf(stderr, "CEAppMgr: %s could not be handed to the device\n", Narrow(cab).c_str());
            exitCode = 1;
        }
    }
    CeRapiUninit();
    return exitCode;
}
