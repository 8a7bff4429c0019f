// The fetched screenshot at its natural size, below a Close and a Save As
// button (the window never narrower than the two); Save As keeps a copy of
// the file, which the caller deletes.
#pragma once

#include <classlib/ClassLib.h>

class CPicViewerDlg : public CDialog {
public:
    explicit CPicViewerDlg(CWnd* parent = nullptr);
    const MessageMap* GetMessageMap() const override;

    // Before the dialog runs.
    void SetImagePath(const char* path);

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM type, LPARAM size);
    void OnPaint();
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM minMax);
    void OnSaveAs();
    // Once: a file that is no bitmap (the empty file of a failed capture)
    // leaves the viewer at its own size, without a picture.
    void LoadPicture();
    bool PictureSize(SIZE& size);
    // The client width that shows both buttons whole.
    int ButtonRowWidth();

    CString m_strImagePath;
    HBITMAP m_hImage = nullptr;
    CBitmap m_Bitmap;
    int m_nButtonRowHeight = 0;
    int m_bSizeToImage = 0;
    bool m_bLoadTried = false;
};
