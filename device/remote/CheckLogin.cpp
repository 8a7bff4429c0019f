// The login check: whether a code that the PC sends is the device's admin
// code, as the settings file holds it now.
#include "Farctl.h"

#include "AdminCode.h"
#include "LoginInput.h"
#include "SettingsFile.h"

#include <mutex>

namespace {

// The check fills the one global record; the service may run two checks
// at once, one per connected PC.
std::mutex g_LoginLock;

}  // namespace

int CheckLoginCode(const char *code)
{
    std::lock_guard<std::mutex> lock(g_LoginLock);
    wchar16 typed[kMaxAdminCodeLength + 1] = {};
    AnsiToText16(typed, code);
    // Read afresh: a code changed on the device counts for the next check.
    LoadSettingsXml(g_DeviceSettings, "\\windows\\wddevice.cfg");
    return CheckAdminCode(typed);
}

FARCTL_EXPORT CheckLogin(DWORD inputSize, BYTE *input, DWORD *outputSize, BYTE **output,
                         IRAPIStream *)
{
    wchar16 code[kMaxAdminCodeLength + 1];
    // A code longer than any admin code is refused without a check.
    bool fits = LoginCodeFromInput(input, inputSize, code);
    char narrow[100] = {};
    Text16ToAnsi(narrow, code);
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, sizeof(DWORD)));
    if (block)
        block[0] = fits ? static_cast<BYTE>(CheckLoginCode(narrow)) : 0;
    SetOutputBlock(block, sizeof(DWORD), outputSize, output);
    return EndBlockCall(input);
}
