// The file and process steps that the CAB build, the merge and the
// pre-update module share. Names without a folder are taken relative to the
// current folder, which the callers make the studio's folder first.
#pragma once

#include "BuildTexts.h"

#include <classlib/StringClass.h>

#include <windows.h>

#include <string>
#include <vector>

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

// Deletes the file whatever its attributes: a copy of a read-only file
// (one kept under version control, say) is read-only too. True when no
// file of that name is left.
bool DeleteLeftover(const char* path);
// Deletes the files of the folder by their full paths, whatever the
// current folder and their attributes; its sub-folders stay.
void EmptyFolder(const char* folder);
// Copies the file to a name that no file holds (the caller deleted what an
// earlier run left), so that nothing of that run can stand in for it. On
// failure, false and the text that names both files and says why.
bool CopyToFreshFile(const char* from, const char* to, CString* failure);

// The first two list entries that name one file: the same path in any
// letter case, or another spelling of it (a CAB listed twice).
PathPair FirstSameFile(const std::vector<std::string>& paths);

// A command never deletes or overwrites a file that the user gave it. Why
// it would: the first input that is one of the files it writes anew, or one
// of the files of the folder it empties (none when empty), compared as
// files however spelled; `command` names it ("build"). Empty when none.
CString InputThatWouldBeLost(const std::vector<std::string>& inputs,
                             const std::vector<std::string>& written, const char* emptied,
                             const char* command);
