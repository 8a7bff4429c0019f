#include "EnBitmap.h"

int PrepareBitmapInfo32(const CBitmap& bitmap, BITMAPINFOHEADER* header, HBITMAP other)
{
    BITMAP info = {};
    HGDIOBJ source = other ? other : bitmap.GetSafeHandle();
    if (!source || !GetObjectA(source, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return 0;
    *header = {};
    header->biSize = sizeof *header;
    header->biWidth = info.bmWidth;
    header->biHeight = -info.bmHeight; // top row first
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(info.bmWidth) * static_cast<DWORD>(info.bmHeight) * 4;
    return info.bmHeight;
}

std::vector<uint8_t> CEnBitmap::GetPixels32() const
{
    BITMAPINFOHEADER header;
    const int height = PrepareBitmapInfo32(*this, &header);
    if (!height)
        return {};
    std::vector<uint8_t> pixels(header.biSizeImage);
    CClientDC screen(nullptr);
    if (!GetDIBits(screen, *this, 0, static_cast<UINT>(height), pixels.data(),
                   reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
        return {};
    return pixels;
}

BOOL CEnBitmap::ApplyProcessors(const std::vector<C32BitImageProcessor*>& chain)
{
    if (!m_hObject)
        return FALSE;
    if (chain.empty())
        return TRUE;
    BITMAP info = {};
    if (!GetBitmap(&info))
        return FALSE;
    const std::vector<uint8_t> pixels = GetPixels32();
    ProcessedImage result;
    if (pixels.empty()
        || !RunProcessorChain(chain, pixels.data(), {info.bmWidth, info.bmHeight}, m_background,
                              result))
        return FALSE;

    CClientDC screen(nullptr);
    HBITMAP processed = ::CreateCompatibleBitmap(screen, result.size.width, result.size.height);
    BITMAPINFOHEADER header;
    const int height = processed ? PrepareBitmapInfo32(*this, &header, processed) : 0;
    if (!height
        || !SetDIBits(screen, processed, 0, static_cast<UINT>(height), result.pixels.data(),
                      reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS)) {
        // The old pixels stay.
        if (processed)
            ::DeleteObject(processed);
        return TRUE;
    }
    return Attach(processed);
}

BOOL CEnBitmap::MakeDisabledLook(COLORREF skipColour)
{
    DisabledLook look(skipColour);
    return ApplyProcessors(look.Chain());
}
