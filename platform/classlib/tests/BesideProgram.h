// Files that the build puts beside the running test program.
#pragma once

#include <string>

// The full path of the file of that name in the test program's folder.
std::string BesideThisProgram(const char* name);
