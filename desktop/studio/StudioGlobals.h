// The studio's global objects: the application, the desktop preferences,
// the open project and the standard programs (empty until first shown).
#pragma once

#include "GlobalSettings.h"
#include "ProjectSettings.h"
#include "WendriftApp.h"

#include <vector>

extern CWendriftApp theApp;
extern CGlobalSettings g_GlobalSettings;
extern CProjectSettings g_Project;
extern std::vector<CAppObject> g_StandardApps;
