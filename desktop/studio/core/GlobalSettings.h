// The studio's desktop preferences: two switches kept in "mvdesktop.set"
// beside the program, 8 bytes, each a 32-bit little-endian flag.
#pragma once

#include <classlib/FileArchive.h>

#include <stdint.h>

class CGlobalSettings {
public:
    int32_t m_bHideQuickHelp = 0;  // no Quick Help at start-up
    int32_t m_bHideCabMessage = 0; // no notice before a CAB installation

    // A file that does not open changes nothing; a short one sets the flags
    // that it covers. Both return 0.
    int Load(const char* path);
    // A file that cannot be created is skipped.
    int Save(const char* path);
    void Serialize(CArchive& ar);
};
