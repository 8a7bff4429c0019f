// The programs that come with the device, for the application dialog's
// "Choose Program...".
#pragma once

#include "ProjectSettings.h"

#include <classlib/ClassLib.h>
#include <classlib/ListControls.h>

class CStandardAppsDlg : public CDialog {
public:
    explicit CStandardAppsDlg(CWnd* parent = nullptr);
    const MessageMap* GetMessageMap() const override;

    void FillProgramList();

    // A copy of the chosen program after IDOK.
    CAppObject m_app;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // The row where the user's last selection began, not merely one of the
    // rows selected.
    void OnAdd();

    CListCtrl m_listPrograms;
};
