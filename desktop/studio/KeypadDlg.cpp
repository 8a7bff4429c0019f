#include "AssignShortcutsDlg.h"
#include "InputBox.h"
#include "KeypadRules.h"
#include "SettingsPages.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

CKeypadDlg::CKeypadDlg() : CSettingsPage(IDD_KEYPAD)
{
    BuildStandardKeyTable(g_StandardKeys);
}

const MessageMap* CKeypadDlg::GetMessageMap() const
{
    static const MessageMap map(CSettingsPage::GetMessageMap(), {
        msgmap::Command(IDC_ADD_CUSTOM_KEY, &CKeypadDlg::OnAddCustomKey),
        msgmap::Command(IDC_REMOVE_CUSTOM_KEY, &CKeypadDlg::OnRemoveCustomKey),
        msgmap::Command(IDC_DISABLE_KEYPAD, &CKeypadDlg::OnDisableKeypad),
        msgmap::Command(IDC_ADD_SHORTCUT, &CKeypadDlg::OnAddShortcut),
        msgmap::Command(IDC_REMOVE_SHORTCUT, &CKeypadDlg::OnRemoveShortcut),
    });
    return &map;
}

void CKeypadDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Flag(pDX, IDC_DISABLE_KEYPAD, g_Project.Keypad.DisableKeypad);
    DDX_Control(pDX, IDC_CUSTOM_KEYS, m_lstCustomKeys);
    DDX_Control(pDX, IDC_DISABLE_KEYPAD, m_chkDisableKeypad);
    DDX_Control(pDX, IDC_STANDARD_KEYS, m_lstStandardKeys);
    DDX_Control(pDX, IDC_SHORTCUTS, m_lstShortcuts);
}

BOOL CKeypadDlg::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    OnDisableKeypad();
    m_lstStandardKeys.ResetContent();
    m_lstStandardKeys.SetCheckStyle(BS_AUTOCHECKBOX);
    FillStandardKeys();

    m_lstShortcuts.SetExtendedStyle(m_lstShortcuts.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_lstShortcuts.InsertColumn(0, "Virtual Keycode", LVCFMT_LEFT);
    m_lstShortcuts.InsertColumn(1, "Action", LVCFMT_LEFT);
    RECT frame;
    m_lstShortcuts.GetWindowRect(&frame);
    const int width = frame.right - frame.left;
    m_lstShortcuts.SetColumnWidth(0, static_cast<int>(width * 0.3));
    m_lstShortcuts.SetColumnWidth(1, static_cast<int>(width * 0.69));
    FillShortcuts();
    // The project's enabled keys reach the lists with the first load.
    return TRUE;
}

LRESULT CKeypadDlg::OnPageData(WPARAM wParam, LPARAM)
{
    if (wParam) {
        if (!UpdateData(TRUE))
            return kPageRefuses;
        m_enabledKeys.clear();
        CollectEnabledKeys();
        g_Project.Keypad.EnabledKeys = m_enabledKeys;
        m_shortcuts.clear();
        CollectShortcuts();
        g_Project.Keypad.Shortcuts = m_shortcuts;
        return 0;
    }
    // The custom keys are what the freshly filled standard list leaves.
    FillStandardKeys();
    FillCustomKeys();
    FillShortcuts();
    Invalidate(FALSE);
    UpdateWindow();
    UpdateData(FALSE);
    OnDisableKeypad();
    return 0;
}

void CKeypadDlg::OnDisableKeypad()
{
    const BOOL locked = m_chkDisableKeypad.GetCheck() == BST_CHECKED;
    for (int id : {IDC_ADD_CUSTOM_KEY, IDC_REMOVE_CUSTOM_KEY, IDC_CUSTOM_KEYS, IDC_STANDARD_KEYS})
        ::EnableWindow(GetDlgItem(id), locked);
}

void CKeypadDlg::FillStandardKeys()
{
    // One redraw for the whole list, not one per key.
    m_lstStandardKeys.SetRedraw(FALSE);
    m_lstStandardKeys.ResetContent();
    for (const CVirtualKeyCode& key : g_StandardKeys) {
        const int item = m_lstStandardKeys.AddString(key.Name.c_str());
        m_lstStandardKeys.SetItemData(item, key.KeyCode);
    }
    m_lstStandardKeys.SetRedraw(TRUE);
    m_lstStandardKeys.Invalidate();
}

void CKeypadDlg::FillCustomKeys()
{
    m_lstCustomKeys.ResetContent();
    for (int32_t code : g_Project.Keypad.EnabledKeys) {
        const int row = FindStandardKey(g_StandardKeys, code);
        if (row >= 0) {
            const int item = m_lstStandardKeys.FindStringExact(-1, g_StandardKeys[row].Name.c_str());
            if (item != LB_ERR)
                m_lstStandardKeys.SetCheck(item, BST_CHECKED);
            continue;
        }
        CString text;
        text.Format("%d", code);
        const int item = m_lstCustomKeys.AddString(text);
        m_lstCustomKeys.SetItemData(item, static_cast<DWORD_PTR>(code));
    }
}

void CKeypadDlg::FillShortcuts()
{
    m_lstShortcuts.DeleteAllItems();
    // Each row knows its shortcut, so that what the shortcut kept from a
    // UTF-8 file stays with it whatever is added or removed (0: a new one).
    m_shownShortcuts = g_Project.Keypad.Shortcuts;
    for (size_t i = 0; i < m_shownShortcuts.size(); ++i) {
        const int row = static_cast<int>(i);
        const ShortcutColumns columns = SplitShortcut(m_shownShortcuts[i]);
        m_lstShortcuts.InsertItem(row, columns.KeyCode.c_str());
        m_lstShortcuts.SetItemText(row, 1, columns.Action.c_str());
        m_lstShortcuts.SetItemData(row, i + 1);
    }
}

void CKeypadDlg::CollectEnabledKeys()
{
    for (int i = 0; i < m_lstCustomKeys.GetCount(); ++i)
        m_enabledKeys.push_back(static_cast<int32_t>(m_lstCustomKeys.GetItemData(i)));
    for (int i = 0; i < m_lstStandardKeys.GetCount(); ++i)
        if (m_lstStandardKeys.GetCheck(i) == BST_CHECKED)
            m_enabledKeys.push_back(static_cast<int32_t>(m_lstStandardKeys.GetItemData(i)));
}

void CKeypadDlg::CollectShortcuts()
{
    for (int row = 0; row < m_lstShortcuts.GetItemCount(); ++row) {
        const std::string text = JoinShortcut(std::string(m_lstShortcuts.GetItemText(row, 0)),
                                              std::string(m_lstShortcuts.GetItemText(row, 1)));
        // A row that still reads as its shortcut keeps it; the join may have
        // changed the text (a comma added), which makes it a new one.
        const DWORD_PTR shown = m_lstShortcuts.GetItemData(row);
        m_shortcuts.push_back(shown && m_shownShortcuts[shown - 1] == text
                                  ? m_shownShortcuts[shown - 1]
                                  : NarrowText(text));
    }
}

void CKeypadDlg::OnAddCustomKey()
{
    CInputBox box(m_hWnd, ES_NUMBER);
    if (!box.Show("Marivant Studio", "Please input Virtual Key code (decimal numbers only)"))
        return;
    int32_t code;
    CString message;
    if (!ParseTypedKeyCode(box.m_pszText, code)) {
        // Pasted text passes the prompt's digit filter.
        message.Format("Key Code \"%s\" is not a decimal number from 0 to 2147483647.\n"
                       "Please try again.", box.m_pszText);
        AfxMessageBox(message, MB_OK);
        return;
    }
    const int row = FindStandardKey(g_StandardKeys, code);
    if (row >= 0) {
        message.Format("Key Code %d is same as for standard key \"%s\".\n"
                       "Please select it in the standard keys list or try again.",
                       g_StandardKeys[row].KeyCode, g_StandardKeys[row].Name.c_str());
        AfxMessageBox(message, MB_OK);
        return;
    }
    // Shown as typed, leading zeros and all; stored as the number.
    const int item = m_lstCustomKeys.AddString(box.m_pszText);
    m_lstCustomKeys.SetItemData(item, static_cast<DWORD_PTR>(code));
}

void CKeypadDlg::OnRemoveCustomKey()
{
    const int selected = m_lstCustomKeys.GetCurSel();
    if (selected != LB_ERR)
        m_lstCustomKeys.DeleteString(selected);
}

void CKeypadDlg::OnAddShortcut()
{
    CAssignShortcutsDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    const int row = m_lstShortcuts.GetItemCount();
    m_lstShortcuts.InsertItem(row, dialog.m_strKeyCode);
    m_lstShortcuts.SetItemText(row, 1, dialog.m_strAction);
}

void CKeypadDlg::OnRemoveShortcut()
{
    const int mark = m_lstShortcuts.GetSelectionMark();
    if (mark != -1)
        m_lstShortcuts.DeleteItem(mark);
}
