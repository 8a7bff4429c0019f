#include "ImageFileDialog.h"

CString ChooseImageFile(CWnd* parent, const char* title)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, 0,
                       "BMP, GIF, JPG, PNG Files (*.bmp, *.gif, *.jpg, *.png)"
                       "|*.bmp;*.gif;*.jpg;*.png|All Files (*.*)|*.*||",
                       parent);
    dialog.m_ofn.lpstrTitle = title;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
