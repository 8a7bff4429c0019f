// The system's file and colour dialogs, modal over their parent (else the
// application's main window).
#pragma once

#include <classlib/StringClass.h>
#include <classlib/Window.h>

#include <commdlg.h>

class CFileDialog {
public:
    // filter: "name|pattern|...|" pairs, as "Marivant Project (*.mpj)|*.mpj||".
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                const char* fileName = nullptr, DWORD flags = 0, const char* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    // The chosen file's full path (at most MAX_PATH - 1 characters).
    CString GetPathName() const { return CString(m_file); }

    OPENFILENAMEA m_ofn;

private:
    BOOL m_open;
    std::string m_filter;
    std::string m_defaultExtension;
    char m_file[MAX_PATH] = {};
};

class CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The sixteen custom colours, one set for the program's whole run, so
    // that every colour dialog offers what an earlier one added (white at
    // first).
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc;
};
