// The About box, with the studio's version read from its own executable.
#pragma once

#include <classlib/Dialog.h>

#include <stddef.h>

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // "v" and the four parts of the executable's file version, followed by
    // its special-build text when it is one; the text, terminator included,
    // never exceeds size. Unchanged when the executable has no version.
    static void GetVersionText(char* buffer, size_t size);

protected:
    BOOL OnInitDialog() override;
};

// The same for any module's file: the studio's own and, in tests, others.
void FormatModuleVersion(const char* modulePath, char* buffer, size_t size);
