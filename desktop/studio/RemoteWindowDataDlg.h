// The device's foreground window as the Remote Manager fetched it: its
// title, class and program, read-only and selectable for copying.
#pragma once

#include <classlib/ClassLib.h>

class CRemoteWindowDataDlg : public CDialog {
public:
    explicit CRemoteWindowDataDlg(CWnd* parent = nullptr);

    CString m_strOwnerProcess;
    CString m_strWindowTitle;
    CString m_strWindowClass;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
