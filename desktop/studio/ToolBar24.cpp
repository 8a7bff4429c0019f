#include "ToolBar24.h"

namespace {

const int kImageSide = 32;
// The face of a button, which the disabled look leaves as it is.
const COLORREF kButtonFace = RGB(212, 208, 200);

} // namespace

void CToolBar24::SetTrueColorImages(UINT bitmapId, COLORREF mask)
{
    m_bmpHot.LoadBitmap(bitmapId);
    FillImageList(m_imlHot, m_bmpHot, mask);
    SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imlHot.m_hImageList));

    // The mask is applied after the processing, which changes mask-coloured
    // pixels like any other: the disabled images are not transparent there.
    m_bmpDisabled.LoadBitmap(bitmapId);
    m_bmpDisabled.MakeDisabledLook(kButtonFace);
    FillImageList(m_imlDisabled, m_bmpDisabled, mask);
    SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imlDisabled.m_hImageList));

    m_bmpNormal.LoadBitmap(bitmapId);
    FillImageList(m_imlNormal, m_bmpNormal, mask);
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_imlNormal.m_hImageList));
}

void CToolBar24::FillImageList(CImageList& list, CBitmap& bitmap, COLORREF mask)
{
    list.Create(kImageSide, kImageSide, ILC_COLOR32 | ILC_MASK, 1, 1);
    if (bitmap.GetSafeHandle())
        list.Add(&bitmap, mask);
}
