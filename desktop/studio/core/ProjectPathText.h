// The texts that the studio derives from file paths: the project's, and
// the names chosen in its save dialogs.
#pragma once

#include <AtomicFile.h>

#include <string>

// The longest project path: a save writes a temporary file beside the
// project, whose name must stay within the system's 259 characters too.
const size_t kMaxProjectPath = 259 - kTemporarySuffixLength;

// "Marivant Studio", followed by " : " and the path when there is one.
std::string StudioWindowTitle(const char* path);

// A name chosen in a save dialog gets "." and the extension unless it ends
// in the extension's letters in any letter case, dot or not: for "mpj",
// Plan.MPJ and Planmpj stay.
std::string WithExtension(const std::string& path, const char* extension);
std::string WithProjectExtension(const std::string& path);

// The project's name in the save question: the path's file name, "Untitled"
// for a project without a file.
std::string ProjectFileTitle(const char* path);

// The folder that holds the path's file, as a path that names the folder
// itself on both systems: the text up to the last separator ("\", "/" or a
// drive's ":") followed by ".", so "C:\a\x.mpj" gives "C:\a\." and a bare
// name the current folder ".".
std::string FolderOfPath(const std::string& path);
