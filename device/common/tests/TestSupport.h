// Helpers shared by the core's tests: a temporary folder per test, fixture
// paths, whole-file reads and a full dump of a settings record.
#pragma once

#include "DeviceSettings.h"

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

std::string FixturePath(const std::string& name);
bool FileExists(const std::string& path);
void MakeFolder(const std::string& path);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Every field of the record, one "name=value" line each, lists in order;
// State, FilePath and Version included. Two records dump equal only when
// every field is equal.
std::string DescribeRecord(const DeviceSettings& settings);

// Readable form of a 16-bit text: ASCII as is, other units as \uXXXX.
std::string Describe16(const wchar16* text);

typedef std::basic_string<wchar16> Text16String;

// A record with every field away from its default (LogFileName aside, which
// the file never holds), two applications with titles, keys and shortcuts,
// and texts that need care: é and the euro sign, & < > " '.
DeviceSettings RichRecord();

// Loads a settings file that the test wrote, expecting it to load.
DeviceSettings ReadBack(const std::string& path);

// A text of count copies of one character.
Text16String Repeat16(wchar16 unit, size_t count);
