// Quick Help: a modeless window with the text of "quickhelp_p1.rtf", shown at
// start-up until the user asks it not to be.
#pragma once

#include <classlib/ClassLib.h>

class CFirstTimeUserDlg : public CDialog {
public:
    explicit CFirstTimeUserDlg(CWnd* parent);
    const MessageMap* GetMessageMap() const override;

    // Set once the start-up Quick Help was offered in this run.
    int m_bShownOnce = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // Takes the check box into the preferences and hides the window; Escape
    // hides it without taking the check box.
    void OnBnClickedClose();

    CRichEditCtrl m_richText;
    int m_bDoNotShowAgain = 0;
};
