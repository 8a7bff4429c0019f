// The merge dialog's memory between runs, "multicab.cfg": the CABs to merge
// in their order and the merged file's path, as XML with no single root.
// Texts are the studio's ANSI texts, stored as they are. Pure: compiles on
// the host too.
#pragma once

#include <string>
#include <vector>

struct MultiCabConfig {
    std::vector<std::string> cabPaths;
    std::string outputPath;
};

// False when the file cannot be written.
bool SaveMultiCabConfig(const char* path, const MultiCabConfig& config);
// What the file holds; a missing or broken file gives an empty record, and
// a CAB element without text adds no entry.
MultiCabConfig LoadMultiCabConfig(const char* path);
