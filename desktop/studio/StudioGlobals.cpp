// Built in this order before the application starts, destroyed in the
// reverse order after it ends.
#include "StudioGlobals.h"

CWendriftApp theApp;
CGlobalSettings g_GlobalSettings;
CProjectSettings g_Project;
std::vector<CAppObject> g_StandardApps;
std::vector<CVirtualKeyCode> g_StandardKeys;
