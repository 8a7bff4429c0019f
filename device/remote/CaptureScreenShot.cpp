// The screenshot: the screen's pixels written to "\devscr.bmp", the file
// the PC fetches and deletes.
#include "Farctl.h"

#include "BitmapFile.h"

namespace {

const WCHAR kScreenshotPath[] = L"\\devscr.bmp";
// The file holds 16-bit pixels in the 5-5-5 layout that BI_RGB means at
// that depth, whatever the screen's own depth, so that its header always
// describes its pixels.
const WORD kBitsPerPixel = 16;

struct FiveFiveFiveInfo {
    BITMAPINFOHEADER Header;
    DWORD Masks[3]; // red, green, blue
};

// Copies the screen into a 5-5-5 DIB section and writes it out. 1 when
// the pixels were obtained (whether or not the file could be written).
DWORD CaptureScreen(HDC screen, int width, int height)
{
    HDC memory = CreateCompatibleDC(screen);
    FiveFiveFiveInfo info = {};
    info.Header.biSize = sizeof info.Header;
    info.Header.biWidth = width;
    info.Header.biHeight = height; // positive: the bottom row first
    info.Header.biPlanes = 1;
    info.Header.biBitCount = kBitsPerPixel;
    info.Header.biCompression = BI_BITFIELDS;
    info.Header.biSizeImage = BitmapLayoutFor(width, height, kBitsPerPixel).ImageSize;
    info.Masks[0] = 0x7C00;
    info.Masks[1] = 0x03E0;
    info.Masks[2] = 0x001F;
    void *bits = nullptr;
    HBITMAP section = memory ? CreateDIBSection(memory, reinterpret_cast<BITMAPINFO *>(&info),
                                                DIB_RGB_COLORS, &bits, nullptr, 0)
                             : nullptr;
    DWORD captured = 0;
    if (section) {
        HGDIOBJ previous = SelectObject(memory, section);
        // The platform converts the screen's pixels into the 5-5-5 layout.
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        if (bits) {
            WriteBitmapFile(bits, width, height, kBitsPerPixel, kScreenshotPath);
            captured = 1;
        }
        // A bitmap still selected into a context cannot be deleted.
        SelectObject(memory, previous);
        DeleteObject(section);
    }
    if (memory)
        DeleteDC(memory);
    return captured;
}

}  // namespace

FARCTL_EXPORT CaptureScreenShot(DWORD, BYTE *input, DWORD *outputSize, BYTE **output,
                                IRAPIStream *)
{
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetWindowDC(nullptr);
    BYTE *block = static_cast<BYTE *>(LocalAlloc(LPTR, sizeof(DWORD)));
    DWORD captured = screen ? CaptureScreen(screen, width, height) : 0;
    if (screen)
        ReleaseDC(GetDesktopWindow(), screen);
    if (block)
        CopyMemory(block, &captured, sizeof captured);
    SetOutputBlock(block, sizeof(DWORD), outputSize, output);
    return EndBlockCall(input);
}
