// Replacing a file whole, so that no reader ever sees it half-written, and
// reading a file that another program may be replacing at that moment.
#pragma once

#include <stddef.h>
#include <stdio.h>

// The temporary file's name is the path followed by at most this many
// characters: "." and the process id, "." and the save's number (each at
// most ten digits), ".tmp". A path that is to be saved so must leave room
// for them within the system's path limit.
const size_t kTemporarySuffixLength = 26;

// What a call does while another program holds the file for a moment (a
// reader, another save's move): waits, within a bound of some seconds, or
// gives up at once, for a caller that must never wait on another program.
enum class WhileHeld { Wait, GiveUp };

// Writes the bytes to a temporary file beside the path, then moves it over
// the path. Each call writes a file of its own, so that saves running at the
// same time, in one program or several, never write into one another's.
// False when any step fails; the old file is then left as it was and the
// temporary file is removed. A file marked read-only is not replaced: the
// move would clear the mark where the device's own file system refuses.
bool WriteFileAtomically(const char* path, const char* data, size_t size,
                         WhileHeld held = WhileHeld::Wait);

// Whether the file exists and is marked read-only (FILE_ATTRIBUTE_READONLY;
// no owner write permission on POSIX).
bool IsReadOnlyFile(const char* path);

// The calling process's id (getpid, GetCurrentProcessId).
unsigned long CurrentProcessId();

// The platform's replacing move (rename on POSIX; MoveFileEx on Windows,
// retried while a reader holds the target open, unless told to give up).
bool MoveFileIntoPlace(const char* from, const char* to, WhileHeld held);

// fopen(path, "rb"); on Windows retried while a replacing move holds the
// file for the moment it takes, unless told to give up.
FILE* OpenFileForReading(const char* path, WhileHeld held);
