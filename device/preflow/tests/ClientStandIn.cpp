// A stand-in for the lockdown client in preflow's tests, installed at the
// client's program file: a window of the client's class and title that
// writes each WM_COPYDATA it takes to the file MV_STANDIN_OUT, a line each
// ("dwData:" and the bytes in hexadecimal), sets the named event
// MV_STANDIN_READY once its window is up, and ends when it is closed. It
// needs no DLL of the device layer, so it runs wherever it is copied.
#include <windows.h>

#include <stdio.h>

#include <string>

namespace {

std::wstring Env(const wchar_t *name)
{
    wchar_t value[MAX_PATH] = {};
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

void Record(const COPYDATASTRUCT *data)
{
    FILE *out = _wfopen(Env(L"MV_STANDIN_OUT").c_str(), L"ab");
    if (!out)
        return;
    fprintf(out, "%llu:", static_cast<unsigned long long>(data->dwData));
    for (DWORD i = 0; i < data->cbData; i++)
        fprintf(out, "%02X", static_cast<const unsigned char *>(data->lpData)[i]);
    fputc('\n', out);
    fclose(out);
}

LRESULT CALLBACK StandInProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COPYDATA) {
        Record(reinterpret_cast<const COPYDATASTRUCT *>(lParam));
        return 0;
    }
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"MarivantClient";
    RegisterClassW(&wc);
    if (!CreateWindowExW(0, wc.lpszClassName, L"MarivantClient", WS_POPUP, 0, 0, 10, 10, nullptr,
                         nullptr, instance, nullptr))
        return 1;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, Env(L"MV_STANDIN_READY").c_str());
    SetEvent(ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    CloseHandle(ready);
    return 0;
}
