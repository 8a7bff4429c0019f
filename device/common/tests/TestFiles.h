// Files for the tests, natively and under Wine: a folder of the test's own
// and whole-file reads and writes. A path may be narrow or wide.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed again at the
// end of the test. Under Wine that is inside the prefix's C:.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string File(const std::string& name) const;
    // The names of what the folder holds, sorted.
    std::vector<std::string> Names() const;

private:
    std::string path_;
};

bool FileExists(const std::filesystem::path& path);
void MakeFolder(const std::filesystem::path& path);
// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes; false when they were not all written.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
