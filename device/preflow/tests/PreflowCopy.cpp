#include "PreflowCopy.h"

#include "HelperProcess.h"

std::string Utf16Code(const std::string &ascii, bool terminator)
{
    std::string bytes;
    for (char c : ascii + (terminator ? std::string(1, '\0') : "")) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

PreflowCopy::PreflowCopy(const std::string &name, const std::string *resource, bool remove)
{
    path = BesideTest((L"preflow_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                       std::wstring(name.begin(), name.end()) + L".exe").c_str());
    CopyFileW(BesideTest(L"preflow.exe").c_str(), path.c_str(), FALSE);
    if (!resource && !remove)
        return;
    // Removed: every resource goes, another id takes the code's place.
    HANDLE update = BeginUpdateResourceW(path.c_str(), remove);
    std::string data = resource ? *resource : "x";
    UpdateResourceW(update, L"CODE", MAKEINTRESOURCEW(remove ? 132 : 131), 1033, &data[0],
                    static_cast<DWORD>(data.size()));
    updated = EndUpdateResourceW(update, FALSE) != FALSE;
}

PreflowCopy::~PreflowCopy()
{
    if (info.hProcess)
        WaitForExit(info, 0);
    DeleteFileW(path.c_str());
}

bool PreflowCopy::Start()
{
    std::wstring line = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started = GetTickCount();
    return CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, L"C:\\",
                          &startup, &info) != FALSE;
}

bool PreflowCopy::Finished()
{
    if (ended)
        return true;
    if (!info.hProcess || WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0)
        return false;
    ended = GetTickCount();
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    exitCode = static_cast<int>(code);
    return true;
}
