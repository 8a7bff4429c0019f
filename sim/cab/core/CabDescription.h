// The description a CAB carries in its member "_cabdesc.txt": the plan
// without the source paths, as UTF-8 lines of tab-separated fields (a
// backslash, tab, CR or LF inside a field is escaped with a backslash).
// The first line names the format and its version. Pure: compiles on the
// host too.
#ifndef CAB_CABDESCRIPTION_H
#define CAB_CABDESCRIPTION_H

#include "CabPlan.h"

#include <string>

namespace cab {

std::string WriteDescription(const CabPlan &plan);
// False with a message for a text that is not such a description.
bool ReadDescription(const std::string &text, CabPlan *plan, std::string *error);

}  // namespace cab

#endif
