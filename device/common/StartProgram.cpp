#include "Helper.h"

void StartProgram(const WCHAR *path, const WCHAR *parameters, int show)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = path;
    info.lpParameters = parameters;
    info.nShow = show;
    if (ShellExecuteEx(&info) && info.hProcess)
        CloseHandle(info.hProcess);
}
