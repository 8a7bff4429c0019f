// The command line that has the device's CAB installer install a CAB quietly.
#ifndef INSTALLERCOMMAND_H
#define INSTALLERCOMMAND_H

#include <windows.h>

// The installer's path and command line each fit in this many characters.
const size_t kInstallerTextCapacity = 256;

// A double quote, the CAB path, a double quote, " /nodelete /noui /silent".
// FALSE, with `line` empty, when it does not fit: a cut path would name
// another file.
BOOL InstallerCommandLine(const WCHAR *cabPath, WCHAR *line, size_t capacity);

#endif
