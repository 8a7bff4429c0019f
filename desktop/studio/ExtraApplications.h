// The application dialog: adds an allowed application or edits one, with
// its switches and the titles of the child windows that its rule allows or
// blocks.
#pragma once

#include "ProjectSettings.h"

#include <classlib/ClassLib.h>
#include <classlib/ListControls.h>

class CExtraApplications : public CDialog {
public:
    explicit CExtraApplications(CWnd* parent = nullptr);
    // The dialog edits the entry at that index of the General page's list;
    // the caller has put a copy of it into m_app.
    void SetEditIndex(int index) { m_nEditIndex = index; }
    const MessageMap* GetMessageMap() const override;

    // The entry: filled by the caller before an edit, the result after IDOK.
    CAppObject m_app;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Checks the entry; refused, the dialog stays open with what was typed.
    void OnOK() override;

private:
    void OnBrowseIcon();
    void OnChooseProgram();
    // The title list serves only a rule that names windows.
    void OnTitlesModeChanged();
    void OnAddTitle();
    void OnRemoveTitle();

    int m_nEditIndex = -1;
    CString m_strName;
    CString m_strPath;
    CString m_strParameters;
    CString m_strIconPath;
    CListBox m_listTitles;
    CButton m_btnAllowAll;
};
