// The main toolbar with true-colour button images: the images as they are
// for enabled and hot buttons, and a grayed, lightened copy for disabled
// ones.
#pragma once

#include "EnBitmap.h"

#include <classlib/Controls.h>
#include <classlib/ImageList.h>

class CToolBar24 : public CToolBar {
public:
    ~CToolBar24() override = default;

    // Cuts the bitmap resource (32 x 32 images side by side) into the three
    // image lists and gives them to the toolbar; pixels of the mask colour
    // are transparent. A missing bitmap leaves the lists empty.
    void SetTrueColorImages(UINT bitmapId, COLORREF mask);

private:
    // Loads the bitmap into an image list of its own.
    void FillImageList(CImageList& list, CBitmap& bitmap, COLORREF mask);

    CImageList m_imlHot;
    CImageList m_imlDisabled;
    CImageList m_imlNormal;
    CBitmap m_bmpHot;
    CEnBitmap m_bmpDisabled{0xFFFFFF};
    CEnBitmap m_bmpNormal{0xFFFFFF};
};
