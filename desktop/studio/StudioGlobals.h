// The studio's global objects: the application, the desktop preferences,
// the open project, the standard programs (empty until first shown) and
// the standard keys (filled by the Keypad page).
#pragma once

#include "GlobalSettings.h"
#include "ProjectSettings.h"
#include "StandardKeys.h"
#include "WendriftApp.h"

#include <vector>

extern CWendriftApp theApp;
extern CGlobalSettings g_GlobalSettings;
extern CProjectSettings g_Project;
extern std::vector<CAppObject> g_StandardApps;
extern std::vector<CVirtualKeyCode> g_StandardKeys;
