// The client's settings record is replaced only by the main thread, whole,
// under an exclusive lock; the monitor thread, the phone watcher and the
// taskbar procedure read it under the shared lock, so none sees a record in
// the middle of a reload. The main thread reads it without the lock. The
// lock is held only for the copies, never across file work: the keyboard
// hook takes it for every key.
#ifndef CLIENT_SETTINGS_H
#define CLIENT_SETTINGS_H

#include "ClientRules.h"
#include "DeviceSettings.h"

#include <windows.h>

// Installs the loaded record and the application count (main thread).
void ReplaceSettings(const DeviceSettings &loaded);

// A copy of the record as it stands, for a thread other than the main one.
DeviceSettings CopySettings();
// The keyboard hook's part of it, copied in a moment.
KeyFilter CopyKeyFilter();

// CheckAdminCode against the record as it stands, from any thread.
int32_t CheckAdminCodeNow(const wchar16 *code);

// The log file's path while logging is on; false while it is off.
bool LogFileInForce(char (&path)[MAX_PATH]);

#endif
