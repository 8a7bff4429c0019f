// Microsoft cabinet files, written and read through the system's cabinet
// library (its FCI and FDI calls). Member names are UTF-8; a name beyond
// ASCII is stored with the cabinet's UTF-8 attribute.
#ifndef CAB_CABINET_H
#define CAB_CABINET_H

#include <string>
#include <vector>

namespace cab {

struct CabinetMember {
    std::wstring source;  // file to pack
    std::string name;     // name inside the cabinet
};

// Writes the members, compressed, into a new cabinet at `cabPath`; false
// with a message when a source cannot be read or the cabinet not written
// (no cabinet is left behind then).
bool WriteCabinet(const std::wstring &cabPath, const std::vector<CabinetMember> &members,
                  std::string *error);

// Unpacks every member into `folder` under its own name and lists the
// names. A member whose name is not a plain file name (a path, "..")
// fails the whole extraction.
bool ExtractCabinet(const std::wstring &cabPath, const std::wstring &folder,
                    std::vector<std::string> *names, std::string *error);

}  // namespace cab

#endif
