// The six settings pages. Each exchanges its controls with g_Project only
// when the tab control sends WM_PAGEDATA (store or load); check boxes and
// numbers are bound straight to the project's fields.
#pragma once

#include "BlueListCtrl.h"
#include "CheckListBoxEx.h"
#include "FlagExchange.h"
#include "ProjectSettings.h"

#include <classlib/ClassLib.h>

#include <stdint.h>

#include <string>
#include <vector>

class CSettingsPage : public CDialog {
public:
    explicit CSettingsPage(UINT templateId) : CDialog(templateId) {}
    const MessageMap* GetMessageMap() const override;

protected:
    // wParam non-zero stores the page into g_Project, 0 loads it. A store
    // whose data exchange refuses a control answers kPageRefuses: the
    // exchange stopped there, so the page's later controls were not stored
    // and the command that stores must not go on. Else 0.
    virtual LRESULT OnPageData(WPARAM wParam, LPARAM lParam);
    // After a load: dependent controls follow their governing check box.
    virtual void OnPageLoaded() {}
};

// The kiosk's main screen: the allowed applications in order, the title,
// the background image, the colours with their swatches and the status
// icons. The page edits its own copy of the application list until a store.
class CMainDialog : public CSettingsPage {
public:
    CMainDialog();
    const MessageMap* GetMessageMap() const override;
    // Enter and Escape neither end the studio nor press a button.
    BOOL PreTranslateMessage(MSG* msg) override;

    void FillApplicationList();
    // After an entry was added: the kiosk browser's question about
    // Internet Explorer, which it needs beside it.
    void CheckBrowserCompanion(const CAppObject& entry);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnPageData(WPARAM wParam, LPARAM lParam) override;

private:
    void OnAddApplication();
    void OnEditApplication();
    void OnRemoveApplication();
    void OnMoveUp();
    void OnMoveDown();
    void OnBrowseBackgroundImage();
    void OnSelectBarColor();
    void OnSelectTitleColor();
    void OnSelectBarBorderColor();
    void OnSelectBgColor();
    void OnSelectLabelColor();
    void OnPaint();

    // The index of the first selected entry, -1 without one.
    int SelectedApplication() const;
    void MoveSelected(int step);
    void SelectColor(COLORREF& color);
    // The flags and colours, into the project (store) or from it.
    void CarryFlagsAndColors(bool store);
    // The swatches show the colours now.
    void RepaintNow();

    CString m_strTitleText;
    CString m_strBackgroundImage;
    int m_bShowDate = 0;
    int m_bShowTime = 0;
    int m_bShowWiFi = 0;
    int m_bTaskManager = 0;
    int m_bBatteryIndicator = 0;
    int m_bFitToScreen = 0;
    std::vector<CAppObject> m_applications;
    COLORREF m_barColor = 0;
    COLORREF m_titleColor = 0;
    COLORREF m_barBorderColor = 0;
    COLORREF m_bgColor = 0;
    COLORREF m_labelColor = 0;
    CBlueListCtrl m_listApplications;
};

// The hardware keys: whether they are locked, the standard and custom keys
// that stay usable, and the key shortcuts. Between two exchanges the three
// lists hold everything the page shows.
class CKeypadDlg : public CSettingsPage {
public:
    // Fills the standard key table, which the page's list shows.
    CKeypadDlg();
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnPageData(WPARAM wParam, LPARAM lParam) override;

private:
    // The key lists only while the keypad is locked; the shortcuts always.
    void OnDisableKeypad();
    void OnAddCustomKey();
    void OnRemoveCustomKey();
    void OnAddShortcut();
    // The row at the selection mark, not the whole selection.
    void OnRemoveShortcut();

    void FillStandardKeys();
    // Checks the enabled standard keys; the other codes become custom keys.
    void FillCustomKeys();
    void FillShortcuts();
    // Custom keys first, top to bottom, then the checked standard keys.
    void CollectEnabledKeys();
    void CollectShortcuts();

    std::vector<int32_t> m_enabledKeys;
    NarrowTextList m_shortcuts;
    NarrowTextList m_shownShortcuts; // as last filled in, one per row's item data
    CListCtrl m_lstShortcuts;
    CListBox m_lstCustomKeys;
    CButton m_chkDisableKeypad;
    CCheckListBoxEx m_lstStandardKeys;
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
    // On a store: the code without blanks at its ends, refused when the
    // device's logon keypad could not type it.
    void ValidateAdminCode(CDataExchange* pDX);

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
