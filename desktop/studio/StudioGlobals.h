// The studio's global objects: the application, the desktop preferences and
// the open project.
#pragma once

#include "GlobalSettings.h"
#include "ProjectSettings.h"
#include "WendriftApp.h"

extern CWendriftApp theApp;
extern CGlobalSettings g_GlobalSettings;
extern CProjectSettings g_Project;
