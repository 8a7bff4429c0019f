#include "Helper.h"

void StartProgram(const WCHAR *path, const WCHAR *parameters, int show)
{
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // A program that cannot be started shows no error box: nobody may be
    // there to answer it, and the caller's thread would wait on it.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path;
    info.lpParameters = parameters;
    info.nShow = show;
    if (ShellExecuteEx(&info) && info.hProcess)
        CloseHandle(info.hProcess);
}
