#include "BitmapFile.h"

namespace {

void Put16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

BitmapLayout BitmapLayoutFor(int32_t width, int32_t height, uint16_t bitsPerPixel)
{
    BitmapLayout layout;
    uint32_t rowBits = static_cast<uint32_t>(width) * bitsPerPixel;
    layout.Stride = (rowBits + 31) / 32 * 4;
    layout.ImageSize = layout.Stride * static_cast<uint32_t>(height);
    layout.FileSize = kBitmapHeadersSize + layout.ImageSize;
    return layout;
}

void BuildBitmapHeaders(int32_t width, int32_t height, uint16_t bitsPerPixel,
                        uint8_t headers[kBitmapHeadersSize])
{
    BitmapLayout layout = BitmapLayoutFor(width, height, bitsPerPixel);
    for (uint32_t i = 0; i < kBitmapHeadersSize; ++i)
        headers[i] = 0;
    // File header: "BM", file size, two reserved words, offset of the pixels.
    headers[0] = 'B';
    headers[1] = 'M';
    Put32(headers + 2, layout.FileSize);
    Put32(headers + 10, kBitmapHeadersSize);
    // Information header: positive height, bottom row first; BI_RGB (0); no
    // resolution, no colour table.
    uint8_t* info = headers + 14;
    Put32(info, 40);
    Put32(info + 4, static_cast<uint32_t>(width));
    Put32(info + 8, static_cast<uint32_t>(height));
    Put16(info + 12, 1);
    Put16(info + 14, bitsPerPixel);
    Put32(info + 20, layout.ImageSize);
}
