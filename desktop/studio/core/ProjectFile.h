// The project file (".mpj") and the device settings file that the studio
// writes: one XML format with the device, the project holding the admin code
// as typed and the device file only its hash.
#pragma once

#include "ProjectSettings.h"

#include <stddef.h>

// The reader of LoadFromFile on the file's bytes: the record from its
// defaults (ProjectOpen 0, no path), 0 for a well-formed document whose
// first element is one of the settings file's own, -1 otherwise, the record
// then holding what could be read.
int32_t ParseProjectXml(CProjectSettings& project, const char* data, size_t size);

// The device settings file of the project: its document with the admin code
// replaced by the decimal text of the code's hash. The record keeps the
// plain code; the result is SaveToFile's.
int32_t SaveDeviceSettingsFile(CProjectSettings& project, const char* path);
