// Where the lockdown client's program lies: its CAB installs it in its own
// folder under the device's program-files folder (%CE1%), whose name
// depends on the device's language. Pure: compiles on the host too.
#ifndef CLIENTPROGRAMPATH_H
#define CLIENTPROGRAMPATH_H

#include "text16.h"

#include <stddef.h>

// The program-files folder, a backslash unless it ends with one, then
// "Marivant\MarivantClient.exe" into `path`. False, with `path` empty, when
// the folder is empty or the path does not fit `capacity` (a cut path would
// name another file).
bool ClientProgramPath(const wchar16 *programFiles, wchar16 *path, size_t capacity);

#endif
