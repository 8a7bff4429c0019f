// The pre-update helper: hands the admin code of its own "CODE" resource
// to the running lockdown client, which then leaves kiosk mode so that an
// update can replace its files. Start and end, top to bottom; it ends with
// 0 on every path.
#include <ce/ce.h>

#include "AdminCodeResource.h"
#include "KioskMessages.h"

namespace {

const int kCodeResourceId = 131;
const DWORD kLeaveKioskWaitMs = 3000;

// The code of the program's own resource; -1 when there is none or it
// does not fit.
int LoadAdminCode(WCHAR *code, size_t capacity)
{
    HRSRC found = FindResourceExW(nullptr, L"CODE", MAKEINTRESOURCEW(kCodeResourceId),
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return -1;
    return ReadAdminCode(data, SizeofResource(nullptr, found), code, capacity);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    HWND client = FindWindow(CLIENT_WINDOW_NAME, CLIENT_WINDOW_NAME);
    if (!client)
        return 0;
    WCHAR code[kAdminCodeCapacity];
    int characters = LoadAdminCode(code, kAdminCodeCapacity);
    if (characters < 0)
        return 0;
    // AdminCodeCopyData: the code and its terminator.
    COPYDATASTRUCT payload = {};
    payload.dwData = 0;
    payload.cbData = static_cast<DWORD>((characters + 1) * sizeof(WCHAR));
    payload.lpData = code;
    SendMessageW(client, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&payload));
    // The client leaves kiosk mode meanwhile.
    Sleep(kLeaveKioskWaitMs);
    return 0;
}
