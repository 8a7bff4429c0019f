#include "Farctl.h"

#include "BitmapFile.h"

bool WriteBitmapFile(const void *bits, int width, int height, WORD bitsPerPixel,
                     const WCHAR *path)
{
    uint8_t headers[kBitmapHeadersSize];
    BuildBitmapHeaders(width, height, bitsPerPixel, headers);
    BitmapLayout layout = BitmapLayoutFor(width, height, bitsPerPixel);
    DeleteFile(path);
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0, pixels = 0;
    bool whole = WriteFile(file, headers, kBitmapHeadersSize, &written, nullptr) &&
                 written == kBitmapHeadersSize &&
                 WriteFile(file, bits, layout.ImageSize, &pixels, nullptr) &&
                 pixels == layout.ImageSize;
    CloseHandle(file);
    // A cut-off picture would pass for a whole one on the PC.
    if (!whole)
        DeleteFile(path);
    return whole;
}
