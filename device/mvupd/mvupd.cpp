// The settings tool mvupd: reads its command from the command line and
// carries it out. The command word is compared exactly, case included.
//   /changepwd OLD NEW | /phone enable|disable | /enablekey KEY |
//   /disablekey KEY | /sendkey down|up KEY | /reload
#include "Mvupd.h"

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return -1;
    const WCHAR *command = argv[1];
    int count = argc - 2;
    WCHAR **arguments = argv + 2;
    if (wcscmp(command, L"/changepwd") == 0)
        return count == 2 ? ChangePasswordCommand(arguments[0], arguments[1]) : -1;
    if (wcscmp(command, L"/phone") == 0)
        return count == 1 ? PhoneCommand(arguments[0]) : -1;
    if (wcscmp(command, L"/enablekey") == 0)
        return count == 1 ? EnableKeyCommand(arguments[0]) : -1;
    // The two commands below do nothing without their arguments and ignore
    // any further ones.
    if (wcscmp(command, L"/disablekey") == 0)
        return count >= 1 ? DisableKeyCommand(arguments[0]) : 0;
    if (wcscmp(command, L"/sendkey") == 0) {
        if (count >= 2)
            SendKeyCommand(arguments[0], arguments[1]);
        return 0;
    }
    if (wcscmp(command, L"/reload") == 0)
        PostReloadMessage();
    return 0;
}
