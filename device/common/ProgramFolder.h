// Files that lie beside the running program.
#ifndef PROGRAMFOLDER_H
#define PROGRAMFOLDER_H

#include <windows.h>

// The program's folder (up to and including its last backslash) followed by
// `fileName`, into `path`. FALSE, with `path` empty, when it does not fit.
BOOL ProgramFolderFile(const WCHAR *fileName, WCHAR *path, size_t capacity);

#endif
