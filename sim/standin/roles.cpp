#include "standin.h"

// The names and windows the device programs look for. Titles end in a space
// where the device's do ("Phone ").
static const Role kRoles[] = {
    {L"cprog.exe", L"MSCprog", L"Phone ", true},
    {L"repllog.exe", L"ActiveSync", L"ActiveSync", true},
    {L"rnaapp.exe", L"RnaApp", L"Connecting", true},
    {L"iexplore.exe", L"IExplore", L"Internet Explorer", true},
    {L"ctlpnl.exe", L"CtlPnl", L"Settings", true},
    // The outside device configuration program that the studio's Remote
    // Manager copies to the device and starts.
    {L"vepocketset.exe", L"MvPocketSet", L"Device Configuration", true},
    // The graphics subsystem owns the system's lock and unlock dialogs,
    // which a test asks for; it has no window of its own on show.
    {L"gwes.exe", L"GWES", L"", false},
};

static const Role kTestApplication = {L"testapp.exe", L"MvTestApp", L"Test Application", true};

const Role& RoleOf(const wchar_t* programName)
{
    for (const Role& role : kRoles) {
        if (lstrcmpiW(role.program, programName) == 0)
            return role;
    }
    return kTestApplication;
}
