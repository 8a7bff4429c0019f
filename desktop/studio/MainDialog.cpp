// The General page.
#include "SettingsPages.h"

#include "ApplicationList.h"
#include "ApplicationListView.h"
#include "ExtraApplications.h"
#include "ImageFileDialog.h"
#include "StudioGlobals.h"
#include "StudioMessages.h"
#include "StudioResources.h"

#include <text16.h>

namespace {

const char kDefaultTitleText[] = "Marivant by Velmora";
const char kCompanionQuestion[] =
    "To use Tolvane you must also approve Internet Explorer application.\n"
    "Would you like to approve Internet Explorer now?\n\n"
    "Note: Internet Explorer icon will not be visible on the main launcher screen on the device.";

// The edit takes what the title strip shows; a longer title from a file is
// kept whole, up to the project's field.
const UINT kTitleTextLimit = 50;
const UINT kBackgroundImageLimit = sizeof CMainSettings().BackgroundImagePath - 1;

template <typename Page, typename Project>
void Carry(bool store, Page& page, Project& project)
{
    if (store)
        project = static_cast<Project>(page);
    else
        page = static_cast<Page>(project);
}

} // namespace

CMainDialog::CMainDialog() : CSettingsPage(IDD_GENERAL) {}

const MessageMap* CMainDialog::GetMessageMap() const
{
    static const MessageMap map(CSettingsPage::GetMessageMap(), {
        msgmap::Command(IDC_ADD_APPLICATION, &CMainDialog::OnAddApplication),
        msgmap::Command(IDC_REMOVE_APPLICATION, &CMainDialog::OnRemoveApplication),
        msgmap::Command(IDC_EDIT_APPLICATION, &CMainDialog::OnEditApplication),
        msgmap::Command(IDC_MOVE_UP, &CMainDialog::OnMoveUp),
        msgmap::Command(IDC_MOVE_DOWN, &CMainDialog::OnMoveDown),
        msgmap::Command(IDC_BROWSE_BACKGROUND, &CMainDialog::OnBrowseBackgroundImage),
        msgmap::Command(IDC_SELECT_BAR_COLOR, &CMainDialog::OnSelectBarColor),
        msgmap::Command(IDC_SELECT_TITLE_COLOR, &CMainDialog::OnSelectTitleColor),
        msgmap::Command(IDC_SELECT_BAR_BORDER_COLOR, &CMainDialog::OnSelectBarBorderColor),
        msgmap::Command(IDC_SELECT_BG_COLOR, &CMainDialog::OnSelectBgColor),
        msgmap::Command(IDC_SELECT_LABEL_COLOR, &CMainDialog::OnSelectLabelColor),
        msgmap::Message(WM_PAINT, &CMainDialog::OnPaint),
    });
    return &map;
}

void CMainDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_APPLICATION_LIST, m_listApplications);
    DDX_Text(pDX, IDC_TITLE_TEXT, m_strTitleText);
    DDX_Text(pDX, IDC_BACKGROUND_IMAGE, m_strBackgroundImage);
    DDX_Flag(pDX, IDC_SHOW_DATE, m_bShowDate);
    DDX_Flag(pDX, IDC_SHOW_TIME, m_bShowTime);
    DDX_Flag(pDX, IDC_SHOW_WIFI, m_bShowWiFi);
    DDX_Flag(pDX, IDC_TASK_MANAGER, m_bTaskManager);
    DDX_Flag(pDX, IDC_BATTERY_INDICATOR, m_bBatteryIndicator);
    DDX_Flag(pDX, IDC_FIT_TO_SCREEN, m_bFitToScreen);
}

BOOL CMainDialog::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    SendDlgItemMessageA(m_hWnd, IDC_TITLE_TEXT, EM_LIMITTEXT, kTitleTextLimit, 0);
    SendDlgItemMessageA(m_hWnd, IDC_BACKGROUND_IMAGE, EM_LIMITTEXT, kBackgroundImageLimit, 0);
    InsertApplicationColumns(m_listApplications, 2);
    CopyAnsi(g_Project.Main.TitleText, sizeof g_Project.Main.TitleText, kDefaultTitleText);
    OnPageData(0, 0);
    UpdateData(FALSE);
    m_listApplications.SetDblClickCommand(IDC_EDIT_APPLICATION);
    return TRUE;
}

LRESULT CMainDialog::OnPageData(WPARAM wParam, LPARAM)
{
    CMainSettings& main = g_Project.Main;
    if (wParam) {
        if (!UpdateData(TRUE))
            return kPageRefuses;
        CopyAnsi(main.TitleText, sizeof main.TitleText, m_strTitleText);
        m_strBackgroundImage.Trim();
        CopyAnsi(main.BackgroundImagePath, sizeof main.BackgroundImagePath, m_strBackgroundImage);
        CarryFlagsAndColors(true);
        main.Applications = m_applications;
        return 0;
    }
    m_applications = main.Applications;
    FillApplicationList();
    m_strTitleText = main.TitleText;
    m_strBackgroundImage = main.BackgroundImagePath;
    CarryFlagsAndColors(false);
    RepaintNow();
    UpdateData(FALSE);
    return 0;
}

void CMainDialog::CarryFlagsAndColors(bool store)
{
    CMainSettings& main = g_Project.Main;
    Carry(store, m_bShowDate, main.ShowDate);
    Carry(store, m_bShowTime, main.ShowTime);
    Carry(store, m_bShowWiFi, main.ShowWiFi);
    Carry(store, m_bTaskManager, main.TaskManager);
    Carry(store, m_bBatteryIndicator, main.BatteryIndicator);
    Carry(store, m_bFitToScreen, main.FitToScreen);
    Carry(store, m_barColor, main.BarColor);
    Carry(store, m_barBorderColor, main.BarBorderColor);
    Carry(store, m_titleColor, main.TitleColor);
    Carry(store, m_bgColor, main.BgColor);
    Carry(store, m_labelColor, main.LabelColor);
}

BOOL CMainDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        msg->wParam = 0;
    return CSettingsPage::PreTranslateMessage(msg);
}

void CMainDialog::FillApplicationList()
{
    FillApplicationRows(m_listApplications, m_applications);
}

int CMainDialog::SelectedApplication() const
{
    const int index = m_listApplications.GetNextItem(-1, LVNI_SELECTED);
    return index >= 0 && index < static_cast<int>(m_applications.size()) ? index : -1;
}

void CMainDialog::OnAddApplication()
{
    UpdateData(TRUE);
    CExtraApplications dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    m_applications.push_back(dialog.m_app);
    CheckBrowserCompanion(dialog.m_app);
    FillApplicationList();
}

void CMainDialog::CheckBrowserCompanion(const CAppObject& entry)
{
    if (!NeedsBrowserCompanion(m_applications, entry))
        return;
    if (AfxMessageBox(kCompanionQuestion, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        m_applications.push_back(BrowserCompanion());
}

void CMainDialog::OnEditApplication()
{
    if (m_applications.empty())
        return;
    UpdateData(TRUE);
    const int index = SelectedApplication();
    if (index < 0)
        return;
    CExtraApplications dialog(this);
    dialog.m_app = m_applications[static_cast<size_t>(index)];
    dialog.SetEditIndex(index);
    if (dialog.DoModal() != IDOK)
        return;
    m_applications[static_cast<size_t>(index)] = dialog.m_app;
    FillApplicationList();
}

void CMainDialog::OnRemoveApplication()
{
    const int index = SelectedApplication();
    if (index < 0)
        return;
    m_applications.erase(m_applications.begin() + index);
    FillApplicationList();
}

void CMainDialog::OnMoveUp()
{
    MoveSelected(-1);
}

void CMainDialog::OnMoveDown()
{
    MoveSelected(1);
}

void CMainDialog::MoveSelected(int step)
{
    const int moved = MoveApplication(m_applications, SelectedApplication(), step);
    if (moved < 0)
        return;
    FillApplicationList();
    m_listApplications.SetItemState(moved, LVIS_SELECTED, LVIS_SELECTED);
    m_listApplications.EnsureVisible(moved, TRUE);
}

void CMainDialog::OnBrowseBackgroundImage()
{
    const CString chosen = ChooseImageFile(this, "Select Logo File");
    if (chosen.IsEmpty())
        return;
    m_strBackgroundImage = chosen;
    SetDlgItemTextA(m_hWnd, IDC_BACKGROUND_IMAGE, m_strBackgroundImage);
}

void CMainDialog::OnSelectBarColor()
{
    SelectColor(m_barColor);
}

void CMainDialog::OnSelectTitleColor()
{
    SelectColor(m_titleColor);
}

void CMainDialog::OnSelectBarBorderColor()
{
    SelectColor(m_barBorderColor);
}

void CMainDialog::OnSelectBgColor()
{
    SelectColor(m_bgColor);
}

void CMainDialog::OnSelectLabelColor()
{
    SelectColor(m_labelColor);
}

void CMainDialog::SelectColor(COLORREF& color)
{
    CColorDialog dialog(color, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    color = dialog.GetColor();
    RepaintNow();
}

void CMainDialog::RepaintNow()
{
    Invalidate(FALSE);
    UpdateWindow();
}

void CMainDialog::OnPaint()
{
    CPaintDC dc(this);
    const struct {
        int label;
        COLORREF color;
    } swatches[] = {
        {IDC_BAR_COLOR_LABEL, m_barColor},          {IDC_TITLE_COLOR_LABEL, m_titleColor},
        {IDC_BAR_BORDER_COLOR_LABEL, m_barBorderColor}, {IDC_BG_COLOR_LABEL, m_bgColor},
        {IDC_LABEL_COLOR_LABEL, m_labelColor},
    };
    for (const auto& swatch : swatches) {
        RECT label;
        ::GetWindowRect(GetDlgItem(swatch.label), &label);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&label), 2);
        const int side = label.bottom - label.top;
        CBrush brush(swatch.color);
        const HGDIOBJ previous = dc.SelectObject(&brush);
        dc.Rectangle(label.right + 5, label.top, label.right + 5 + side, label.top + side);
        dc.SelectObject(previous);
    }
}
