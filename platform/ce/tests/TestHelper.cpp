// A helper process for the CE layer's tests. It needs no DLL of the layer,
// so that a test can install it anywhere on the device:
//   MV_HELPER_MODE=args   write the parsed arguments after the program name,
//                         one per line, to the file MV_HELPER_OUT
//   MV_HELPER_MODE=wait   set MV_HELPER_READY, then wait for MV_HELPER_STOP
//   MV_HELPER_MODE=argswait  both: write the arguments, then wait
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
    return 4;
}
