// Reading a screenshot file's fields and 16-bit pixels, for the tests.
#pragma once

#include <stdint.h>
#include <string.h>

#include <string>

inline uint32_t FileU32(const std::string &bytes, size_t offset)
{
    uint32_t value = 0;
    if (offset + 4 <= bytes.size())
        memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The pixel at x of a row counted from the top of the picture; the file
// holds the rows bottom-up, each padded to 4 bytes. 0xFFFF when the file
// has no such pixel.
inline uint16_t FilePixel(const std::string &file, int x, int rowFromTop)
{
    int width = int(FileU32(file, 18)), height = int(FileU32(file, 22));
    size_t stride = (size_t(width) * 2 + 3) / 4 * 4;
    size_t offset = 54 + stride * size_t(height - 1 - rowFromTop) + size_t(x) * 2;
    uint16_t pixel = 0xFFFF;
    if (offset + 2 <= file.size())
        memcpy(&pixel, file.data() + offset, 2);
    return pixel;
}
