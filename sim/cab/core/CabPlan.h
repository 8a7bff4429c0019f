// What a CAB holds, planned from a device INF: the files with their member
// names and device places, the setup library, the registry lines and the
// command to run once the installation is done. The same record is the
// CAB's description that the device installer reads. Pure: compiles on the
// host too.
#ifndef CAB_CABPLAN_H
#define CAB_CABPLAN_H

#include "InfFile.h"

#include <string>
#include <vector>

namespace cab {

// The member that carries the description in every CAB.
extern const char kDescriptionMember[];

struct CabFile {
    std::string source;  // path relative to the INF's folder (not in the description)
    std::string member;  // unique name inside the CAB
    std::string folder;  // device folder, "\Program Files\App"
    std::string name;    // file name on the device
};

enum class RegKind { Text, ExpandText, MultiText, Dword, Binary, KeyOnly };

struct CabRegistry {
    std::string root;  // HKLM, HKCU, HKCR or HKU
    std::string subkey;
    std::string valueName;  // empty: the key's default value
    RegKind kind = RegKind::Text;
    bool noClobber = false;  // an existing value stays
    std::vector<std::string> data;  // texts; a DWORD's number; hex bytes
};

struct CabPlan {
    std::string appName;
    std::string provider;
    std::string installDir;
    CabFile setupLibrary;  // member empty when the CAB has none; not installed
    std::vector<CabFile> files;
    std::vector<CabRegistry> registry;
    std::string runProgram;  // empty: nothing runs after the installation
    std::string runParameters;
};

// Plans from the INF; `cpu` (may be empty) adds the sections
// "SourceDisksNames.<cpu>" and "SourceDisksFiles.<cpu>". False with a
// message naming the INF's line when the INF does not describe a CAB.
bool PlanCab(const InfFile &inf, const std::string &cpu, CabPlan *plan, std::string *error);

// The DWORD a registry line carries: decimal or "0x" hexadecimal.
bool ParseDword(const std::string &text, unsigned long *value);
// One byte of a binary registry line: one or two hexadecimal digits.
bool ParseHexByte(const std::string &text, unsigned char *value);

// Whether a name can be a file of one folder: not empty, not "." or "..",
// not a device's name (ce::IsDeviceName), without path separators, drive
// colons or control characters.
bool IsPlainFileName(const std::string &name);

}  // namespace cab

#endif
