// The screenshot file "\devscr.bmp": a 14-byte file header, the 40-byte
// information header (BI_RGB, rows bottom-up) and the pixel rows, each
// padded to a multiple of 4 bytes. Pure: compiles on the host.
#pragma once

#include <stdint.h>

const uint32_t kBitmapHeadersSize = 54;

struct BitmapLayout {
    uint32_t Stride;    // bytes of one row, a multiple of 4
    uint32_t ImageSize; // height rows of Stride bytes
    uint32_t FileSize;  // the headers and the image
};

BitmapLayout BitmapLayoutFor(int32_t width, int32_t height, uint16_t bitsPerPixel);

// Both headers, little-endian, as the file begins.
void BuildBitmapHeaders(int32_t width, int32_t height, uint16_t bitsPerPixel,
                        uint8_t headers[kBitmapHeadersSize]);
