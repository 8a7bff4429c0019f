// The file and process steps that the CAB build, the merge and the
// pre-update module share. Names without a folder are taken relative to the
// current folder, which the callers make the studio's folder first.
#pragma once

#include <windows.h>

#include <string>

// The whole template, up to its first zero byte. A missing template, a size
// that cannot be read ("Internal Error. (Code 31)") or a short read
// ("Unexpected Error.") is reported and gives false.
bool ReadTemplate(const char* name, std::string* text);
// The file holding exactly these bytes; a file of that name is deleted
// first, so that a failed write leaves none behind. False when not written.
bool WriteWholeFile(const char* path, const std::string& bytes);
// Runs the batch file in the current folder, shown as told, and waits for
// its end without a time limit. False when it cannot be started.
bool RunBatchAndWait(const char* name, WORD show);
bool IsFile(const char* path);
bool IsFolder(const char* path);
