// Reading and writing the device settings file "\windows\wddevice.cfg": XML
// without a single root, every value in an attribute, texts in the ANSI code
// page (or UTF-8 when the file begins with a UTF-8 byte-order mark, as an
// editor may save it). Read in both key vocabularies, written in the current
// one.
#pragma once

#include "DeviceSettings.h"

#include <stddef.h>

// 0 when the file was read, -1 when it cannot be loaded or parsed; on -1 the
// record holds the defaults only.
int32_t LoadSettingsXml(DeviceSettings& settings, const char* path);

// For a program that reads the file to write it back changed: 0 when it was
// read; 1 when there is no file (the record holds the defaults, which a save
// then writes); -1, with the defaults, when the file exists but cannot be
// read, is not well-formed, or is not a settings file (its first element is
// none of the file's own): such a file is to be left alone.
int32_t LoadSettingsXmlToRewrite(DeviceSettings& settings, const char* path);

// The reader behind LoadSettingsXml, on the file's bytes in memory (the text
// ends at the first NUL, as a loaded file does). Leaves FilePath empty.
int32_t ParseSettingsXml(DeviceSettings& settings, const char* data, size_t size);

// 0 when the file was written, -1 for a missing or empty path or a failed
// write; State becomes 2 only on success. The file is replaced whole: readers
// see either the old file or the new one. It is written in the form it was
// read in (FileForm): UTF-8 with its byte-order mark stays so, every
// character kept; otherwise ANSI, as a new file is.
int32_t SaveSettingsXml(DeviceSettings& settings, const char* path);

// SaveSettingsXml to the path the record was read from.
int32_t SaveSettingsXmlToStoredPath(DeviceSettings& settings);
