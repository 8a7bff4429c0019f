// The pre-update helper: hands the admin code of its own "CODE" resource
// to the running lockdown client, which then leaves kiosk mode so that an
// update can replace its files, and to no other program. Start and end,
// top to bottom; it ends with 0 on every path.
#include <ce/ce.h>

#include "AdminCodeResource.h"
#include "ClientProgramPath.h"
#include "KioskMessages.h"

namespace {

const int kCodeResourceId = 131;
const DWORD kLeaveKioskWaitMs = 3000;

bool HasText(const WCHAR *text, const WCHAR *wanted)
{
    return wcscmp(text, wanted) == 0;
}

struct ClientSearch {
    WCHAR program[MAX_PATH];  // the client's program file on this device
    HWND window;
};

// EnumWindows: stops at the client's window, of its class and title in a
// process of its program file (any program can make a window of that class
// and title), and keeps it in the search.
BOOL CALLBACK FindClientWindow(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<ClientSearch *>(param);
    WCHAR text[MAX_PATH];
    if (!GetClassName(window, text, 32) || !HasText(text, CLIENT_WINDOW_NAME) ||
        !GetWindowTextW(window, text, 32) || !HasText(text, CLIENT_WINDOW_NAME))
        return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!pid ||
        !GetModuleFileName(reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(pid)), text,
                           MAX_PATH) ||
        _wcsicmp(text, search->program) != 0)
        return TRUE;
    search->window = window;
    return FALSE;
}

// The client's window; nullptr when there is none, or when the device does
// not tell where its programs lie.
HWND FindClient()
{
    ClientSearch search = {};
    WCHAR programFiles[MAX_PATH];
    if (!SHGetSpecialFolderPath(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE) ||
        !ClientProgramPath(programFiles, search.program, MAX_PATH))
        return nullptr;
    EnumWindows(FindClientWindow, reinterpret_cast<LPARAM>(&search));
    return search.window;
}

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
    HWND client = FindClient();
    if (!client) {
        MessageBoxW(nullptr, L"The Marivant client is not running: the admin code was not sent.",
                    L"Error", MB_OK);
        return 0;
    }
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
