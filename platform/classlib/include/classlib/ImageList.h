// A list of images of one size, cut from bitmaps, for toolbars and lists.
#pragma once

#include <classlib/Gdi.h>

#include <commctrl.h>

class CImageList {
public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    // flags: the colour depth (ILC_COLOR32, ...), with ILC_MASK for images
    // with transparent pixels. A list created before is deleted.
    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    HIMAGELIST Detach();
    operator HIMAGELIST() const { return m_hImageList; }

    // Cuts the bitmap into as many images as its width holds; pixels of
    // the mask colour become transparent. The index of the first image
    // added, -1 on failure.
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(CDC* dc, int image, POINT at, UINT style)
    {
        return ImageList_Draw(m_hImageList, image, dc->m_hDC, at.x, at.y, style);
    }
};
