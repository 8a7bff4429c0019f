// The studio's application object: single instance, preferences, and the
// main window run modally as the studio's one message loop.
#pragma once

#include <classlib/Application.h>

class CWendriftApp : public CWinApp {
public:
    BOOL InitInstance() override;

    CCommandLineInfo m_cmdInfo;
};

// The window classes of the rich edit 2.0 control (Quick Help, CAB notice)
// and of the common controls (toolbar, tab control).
void LoadStudioControlClasses();

// The folder of the studio's executable, without a trailing backslash: the
// templates, batch files and output folders of the build lie there.
CString StudioFolder();

// "mvdesktop.set" in the folder of the studio's executable.
CString PreferencesPath();
