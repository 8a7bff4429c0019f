// A bitmap that can be read as 32-bit pixels and passed through a chain of
// pixel processors (PixelProcessors.h), which replace its pixels.
#pragma once

#include "PixelProcessors.h"

#include <classlib/Gdi.h>

#include <vector>

class CEnBitmap : public CBitmap {
public:
    // background: what each processor's output holds before it writes.
    explicit CEnBitmap(COLORREF background) : m_background(background) {}
    ~CEnBitmap() override = default;

    // The bitmap's pixels, top row first; empty on failure.
    std::vector<uint8_t> GetPixels32() const;
    // Runs the chain and replaces the bitmap with the result. An empty
    // chain changes nothing; a result that cannot be made into a bitmap
    // leaves the old pixels. False when the bitmap cannot be read or a
    // processor fails.
    BOOL ApplyProcessors(const std::vector<C32BitImageProcessor*>& chain);
    // The disabled look; pixels of the skip colour stay.
    BOOL MakeDisabledLook(COLORREF skipColour);

private:
    COLORREF m_background;
};

// A header for a 32-bit top-down copy of other, or of bitmap when other is
// none: the height in pixels, 0 on failure.
int PrepareBitmapInfo32(const CBitmap& bitmap, BITMAPINFOHEADER* header, HBITMAP other = nullptr);
