// The project's fields, for the tests that walk them all (RecordFields.h):
// ProjectOpen and ProjectPath first, then the sections the device's record
// shares, then Version.
#pragma once

#include "ProjectSettings.h"
#include "RecordFields.h"

template <class Visit>
void ForEachField(CProjectSettings& project, Visit&& visit)
{
    ForEachRecordField(project, "ProjectOpen", "ProjectPath", visit);
}
template <class Visit>
void ForEachField(const CProjectSettings& project, Visit&& visit)
{
    ForEachRecordField(project, "ProjectOpen", "ProjectPath", visit);
}
