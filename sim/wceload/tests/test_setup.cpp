// A setup library for the installer's tests. It appends what it sees to
// the file MV_SETUP_LOG: when each entry point is called, with what, and
// whether the installation's files are there yet. MV_SETUP_ANSWER "cancel"
// makes Install_Init cancel, "uninstall" makes Install_Exit undo.
#include <ce/setupdll.h>

#include <stdio.h>

#include <string>

namespace {

std::wstring Env(const wchar_t *name)
{
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

bool Exists(const std::wstring &path)
{
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Log(const std::wstring &line)
{
    FILE *f = _wfopen(Env(L"MV_SETUP_LOG").c_str(), L"a");
    if (!f)
        return;
    fputws((line + L"\n").c_str(), f);
    fclose(f);
}

// Whether the installation's first file is in place.
const wchar_t *FilesThere(LPCWSTR installDir)
{
    return Exists(std::wstring(installDir) + L"\\plain.txt") ? L"yes" : L"no";
}

}  // namespace

extern "C" codeINSTALL_INIT WINAPI Install_Init(HWND parent, BOOL firstCall,
                                                BOOL previouslyInstalled, LPCWSTR installDir)
{
    bool installerWindow = parent && parent == FindWindowW(L"MSWCELOAD", nullptr);
    Log(std::wstring(L"init first=") + (firstCall ? L"1" : L"0") +
        L" previous=" + (previouslyInstalled ? L"1" : L"0") + L" dir=" + installDir +
        L" parent=" + (installerWindow ? L"installer" : L"other") +
        L" files=" + FilesThere(installDir));
    return Env(L"MV_SETUP_ANSWER") == L"cancel" ? codeINSTALL_INIT_CANCEL
                                                : codeINSTALL_INIT_CONTINUE;
}

extern "C" codeINSTALL_EXIT WINAPI Install_Exit(HWND parent, LPCWSTR installDir, WORD failedDirs,
                                                WORD failedFiles, WORD failedRegKeys,
                                                WORD failedRegValues, WORD failedShortcuts)
{
    Log(std::wstring(L"exit dir=") + installDir + L" failed=" + std::to_wstring(failedDirs) +
        L"," + std::to_wstring(failedFiles) + L"," + std::to_wstring(failedRegKeys) + L"," +
        std::to_wstring(failedRegValues) + L"," + std::to_wstring(failedShortcuts) +
        L" files=" + FilesThere(installDir) +
        L" ran=" + (Exists(Env(L"MV_HELPER_OUT")) ? L"yes" : L"no"));
    return Env(L"MV_SETUP_ANSWER") == L"uninstall" ? codeINSTALL_EXIT_UNINSTALL
                                                   : codeINSTALL_EXIT_DONE;
}
