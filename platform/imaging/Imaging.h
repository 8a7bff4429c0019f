// The device's Imaging API as the kiosk desktop uses it: an image factory
// that makes an image from a file, the image's size, and drawing it scaled
// into a rectangle of a DC. COM-shaped (reference counted interfaces) as on
// the device; Wine has no such component, so this stand-in is over GDI+,
// and the factory comes from CreateImagingFactory where the device code
// asks COM for CLSID_ImagingFactory.
#ifndef PLATFORM_IMAGING_H
#define PLATFORM_IMAGING_H

#include <windows.h>
#include <unknwn.h>

struct ImageInfo {
    UINT Width;
    UINT Height;
};

struct IImage : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetImageInfo(ImageInfo *info) = 0;
    // Scales the whole image into dst.
    virtual HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT *dst, const RECT *src) = 0;
};

struct IImagingFactory : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR *path, IImage **image) = 0;
};

HRESULT CreateImagingFactory(IImagingFactory **factory);

#endif
