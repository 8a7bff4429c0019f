// The settings tool: one change of the device's settings per run (admin
// code, phone support, an allowed key or phone button), a synthesised key,
// or only the request to the lockdown client to reload. Each command
// returns the program's exit code.
#ifndef MVUPD_H
#define MVUPD_H

#include <ce/ce.h>

int ChangePasswordCommand(const WCHAR *oldCode, const WCHAR *newCode);
int PhoneCommand(const WCHAR *word);
int EnableKeyCommand(const WCHAR *keyText);
int DisableKeyCommand(const WCHAR *keyText);
void SendKeyCommand(const WCHAR *direction, const WCHAR *keyText);

// Posts WM_RELOADSETTINGS to the running client, if there is one.
void PostReloadMessage();

#endif
