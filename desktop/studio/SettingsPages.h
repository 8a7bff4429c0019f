// The six settings pages. Each exchanges its controls with g_Project only
// when the tab control sends WM_PAGEDATA (store or load); check boxes and
// numbers are bound straight to the project's fields.
#pragma once

#include <classlib/ClassLib.h>

class CSettingsPage : public CDialog {
public:
    explicit CSettingsPage(UINT templateId) : CDialog(templateId) {}
    const MessageMap* GetMessageMap() const override;

protected:
    // wParam non-zero stores the page into g_Project, 0 loads it; the
    // answer 0 lets the sender go on, -1 would stop it.
    virtual LRESULT OnPageData(WPARAM wParam, LPARAM lParam);
    // After a load: dependent controls follow their governing check box.
    virtual void OnPageLoaded() {}
};

// General and Keypad come with a later version: pages that say so and leave
// their sections of the project as they are.
class CMainDialog : public CSettingsPage {
public:
    CMainDialog();
};

class CKeypadDlg : public CSettingsPage {
public:
    CKeypadDlg();
};

class CPhoneSetupDlg : public CSettingsPage {
public:
    CPhoneSetupDlg();
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPageLoaded() override { OnPhoneSupport(); }

private:
    // The phone keys and the signal indicator only with phone support.
    void OnPhoneSupport();

    CButton m_btnPhoneSupport;
};

class CToolboxDlg : public CSettingsPage {
public:
    CToolboxDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSecurityDlg : public CSettingsPage {
public:
    CSecurityDlg();
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnPageData(WPARAM wParam, LPARAM lParam) override;

private:
    // Privacy checked: the code shows as '*'.
    void OnPrivacy();
    void OnClear();

    CString m_strAdminCode;
    CEdit m_editAdminCode;
    CButton m_btnPrivacy;
};

class CMiscDlg : public CSettingsPage {
public:
    CMiscDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
