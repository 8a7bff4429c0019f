#include "PicViewerDlg.h"

#include "ProjectPathText.h"
#include "StudioResources.h"
#include "SystemErrorText.h"

#include <SameFile.h>

#include <algorithm>

namespace {

// The picture lies this far below the buttons.
const int kPictureGap = 3;

// Where the window stays when it grows to its picture: in place, unless
// that takes it past the work area's right or bottom edge (a device's
// screen is as tall as many a PC's); then as far up or left as that needs,
// never past the top or left edge.
POINT PlaceOnScreen(const RECT& window, int width, int height)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT place = {window.left, window.top};
    if (place.x + width > work.right)
        place.x = work.right - width > work.left ? work.right - width : work.left;
    if (place.y + height > work.bottom)
        place.y = work.bottom - height > work.top ? work.bottom - height : work.top;
    return place;
}

} // namespace

CPicViewerDlg::CPicViewerDlg(CWnd* parent) : CDialog(IDD_REMOTE_SCREENSHOT, parent) {}

const MessageMap* CPicViewerDlg::GetMessageMap() const
{
    static const MessageMap map(CDialog::GetMessageMap(), {
        msgmap::Message(WM_SIZE, &CPicViewerDlg::OnSize),
        msgmap::Message(WM_PAINT, &CPicViewerDlg::OnPaint),
        msgmap::Message(WM_GETMINMAXINFO, &CPicViewerDlg::OnGetMinMaxInfo),
        msgmap::Command(IDC_SAVE_SCREENSHOT, &CPicViewerDlg::OnSaveAs),
    });
    return &map;
}

void CPicViewerDlg::SetImagePath(const char* path)
{
    m_strImagePath = path;
    m_bSizeToImage = 0;
}

BOOL CPicViewerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bSizeToImage = 1;
    // The size change fits the window to the picture; without one the
    // window keeps the size of its template.
    SIZE picture;
    if (PictureSize(picture))
        SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPicViewerDlg::LoadPicture()
{
    if (m_bLoadTried)
        return;
    m_bLoadTried = true;
    m_hImage = static_cast<HBITMAP>(LoadImageA(nullptr, m_strImagePath, IMAGE_BITMAP, 0, 0,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    m_Bitmap.Attach(m_hImage);
}

bool CPicViewerDlg::PictureSize(SIZE& size)
{
    LoadPicture();
    BITMAP bitmap = {};
    if (!m_Bitmap.GetBitmap(&bitmap))
        return false;
    size = {bitmap.bmWidth, bitmap.bmHeight};
    return true;
}

int CPicViewerDlg::ButtonRowWidth()
{
    RECT saveAs;
    ::GetWindowRect(GetDlgItem(IDC_SAVE_SCREENSHOT), &saveAs);
    POINT right = {saveAs.right, saveAs.top};
    ::ScreenToClient(m_hWnd, &right);
    return right.x;
}

LRESULT CPicViewerDlg::OnSize(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    SIZE picture;
    if (!m_bSizeToImage || !PictureSize(picture))
        return result;
    RECT button;
    ::GetWindowRect(GetDlgItem(IDOK), &button);
    m_nButtonRowHeight = button.bottom - button.top;
    const int frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
    const int frameHeight = GetSystemMetrics(SM_CYDLGFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // A picture narrower than the buttons leaves room for both.
    const int width = std::max<int>(picture.cx, ButtonRowWidth()) + 2 * frameWidth;
    const int height =
        m_nButtonRowHeight + 2 * frameHeight + picture.cy + caption + kPictureGap;
    RECT window;
    GetWindowRect(&window);
    // The size change that this causes comes back here and stops.
    if (window.right - window.left != width || window.bottom - window.top != height) {
        const POINT place = PlaceOnScreen(window, width, height);
        SetWindowPos(nullptr, place.x, place.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return result;
}

LRESULT CPicViewerDlg::OnGetMinMaxInfo(WPARAM, LPARAM minMax)
{
    SIZE picture;
    if (PictureSize(picture)) {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(minMax);
        info->ptMinTrackSize = {picture.cx, picture.cy + 100};
    }
    return Default();
}

void CPicViewerDlg::OnPaint()
{
    CPaintDC dc(this);
    SIZE picture;
    if (!m_hImage || !PictureSize(picture))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    const HGDIOBJ before = memory.SelectObject(&m_Bitmap);
    dc.BitBlt(0, m_nButtonRowHeight + kPictureGap, picture.cx, picture.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(before);
}

// The view's file is deleted when the view closes: a copy that failed, or
// one onto that file itself, leaves nothing, so the user is told and the
// view stays open for another try.
void CPicViewerDlg::OnSaveAs()
{
    CFileDialog save(FALSE, nullptr, nullptr, 0, "Screenshot (*.bmp)|*.bmp||", this);
    save.m_ofn.lpstrTitle = "Save Device Screenshot";
    if (save.DoModal() != IDOK)
        return;
    const std::string path = WithExtension(std::string(save.GetPathName()), "bmp");
    CString reason;
    if (SameFile(m_strImagePath, path.c_str()))
        reason = "That is the file that this view shows, which is deleted when the view closes.";
    else if (!CopyFileA(m_strImagePath, path.c_str(), FALSE))
        reason = SystemErrorText(GetLastError());
    else
        return;
    CString text;
    text.Format("The screenshot could not be saved as %s.\n\n%s\n\nPlease choose another name "
                "or folder.",
                path.c_str(), static_cast<const char*>(reason));
    AfxMessageBox(text, MB_ICONERROR);
}
