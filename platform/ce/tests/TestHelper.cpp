// A helper process for the CE layer's tests. It needs no DLL of the layer,
// so that a test can install it anywhere on the device:
//   MV_HELPER_MODE=args   write the parsed arguments after the program name,
//                         one per line, to the file MV_HELPER_OUT
//   MV_HELPER_MODE=wait   set MV_HELPER_READY, then wait for MV_HELPER_STOP
//   MV_HELPER_MODE=argswait  both: write the arguments, then wait
//   MV_HELPER_MODE=window a window "CeTest remote" of class "CeTestRemote"
//                         that answers WM_USER + 1 with 100 + wParam; set
//                         MV_HELPER_READY, then run until the window closes
#include "HelperIo.h"

#include <shellapi.h>

namespace {

bool WriteArgs()
{
    int count = 0;
    wchar_t **args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring text;
    for (int i = 1; i < count; i++)
        text += std::wstring(args[i]) + L"\n";
    LocalFree(args);
    return WriteOut(text);
}

int Wait()
{
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, Env(L"MV_HELPER_STOP").c_str());
    if (!stop || !SetNamed(Env(L"MV_HELPER_READY")))
        return 2;
    DWORD r = WaitForSingleObject(stop, kHelperWaitMs);
    CloseHandle(stop);
    return r == WAIT_OBJECT_0 ? 0 : 3;
}

LRESULT CALLBACK RemoteWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 1)
        return 100 + static_cast<LRESULT>(wParam);
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int Window()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RemoteWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CeTestRemote";
    RegisterClassW(&wc);
    if (!CreateWindowExW(0, wc.lpszClassName, L"CeTest remote", WS_POPUP, 0, 0, 10, 10, nullptr,
                         nullptr, wc.hInstance, nullptr) ||
        !SetNamed(Env(L"MV_HELPER_READY")))
        return 2;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

}  // namespace

int main()
{
    std::wstring mode = Env(L"MV_HELPER_MODE");
    if (mode == L"args")
        return WriteArgs() ? 0 : 1;
    if (mode == L"wait")
        return Wait();
    if (mode == L"argswait")
        return WriteArgs() ? Wait() : 1;
    if (mode == L"window")
        return Window();
    return 4;
}
