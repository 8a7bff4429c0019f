// The application object: one per program, built before WinMain runs, whose
// InitInstance is the program's start-up.
#pragma once

#include <classlib/StringClass.h>
#include <classlib/Window.h>

class CCommandLineInfo {
public:
    // The first argument that is not a switch ("/x" or "-x"); empty without one.
    CString m_strFileName;
};

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // The program's work; WinMain returns when it does.
    virtual BOOL InitInstance();
    void ParseCommandLine(CCommandLineInfo& info) const;

    HINSTANCE m_hInstance;
    CWnd* m_pMainWnd = nullptr;
    // The executable's file name without its extension: the caption of the
    // program's message boxes.
    CString m_pszAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// A message box over the program's active window, captioned with the
// application's name.
int AfxMessageBox(const char* text, UINT type = MB_OK);

// The wait cursor while the object lives.
class CWaitCursor {
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor();

private:
    HCURSOR m_previous;
};
