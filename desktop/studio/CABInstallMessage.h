// The notice before a CAB is handed to installation, with the text of
// "cabinstall_message.rtf"; IDOK goes on, IDCANCEL stops. Without its text
// it ends at once with 0, never shown.
#pragma once

#include <classlib/ClassLib.h>

class CCABInstallMessage : public CDialog {
public:
    CCABInstallMessage();
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    // Both take the check box into the preferences: a ticked box silences
    // the notice also after a Cancel.
    void OnBnClickedContinue();
    void OnBnClickedCancel();
    void EndWith(int result);

    CRichEditCtrl m_richText;
    int m_bDoNotShowAgain = 0;
};
