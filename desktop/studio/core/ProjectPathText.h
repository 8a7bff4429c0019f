// The texts that the project commands derive from a project file's path.
#pragma once

#include <string>

// ProjectPath holds at most this many characters.
const size_t kMaxProjectPath = 259;

// "Marivant Studio", followed by " : " and the path when there is one.
std::string StudioWindowTitle(const char* path);

// A name chosen in a save dialog gets ".mpj" unless its last three
// characters are "mpj" in any letter case: Plan.MPJ and Planmpj stay.
std::string WithProjectExtension(const std::string& path);

// The project's name in the save question: the path's file name, "Untitled"
// for a project without a file.
std::string ProjectFileTitle(const char* path);
