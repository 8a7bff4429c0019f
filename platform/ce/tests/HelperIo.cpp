#include "HelperIo.h"

#include <stdio.h>

std::wstring Env(const wchar_t *name)
{
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

bool WriteOut(const std::wstring &text)
{
    FILE *f = _wfopen(Env(L"MV_HELPER_OUT").c_str(), L"w");
    if (!f)
        return false;
    fputws(text.c_str(), f);
    return fclose(f) == 0;
}

bool SetNamed(const std::wstring &name)
{
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    bool ok = event && SetEvent(event);
    if (event)
        CloseHandle(event);
    return ok;
}
