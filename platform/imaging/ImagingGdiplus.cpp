// The Imaging stand-in over GDI+'s flat API. GDI+ runs from the factory's
// creation to its last release.
#include "Imaging.h"

#include <gdiplus.h>

using namespace Gdiplus;

namespace {

template <typename Interface>
class RefCounted : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **out) override
    {
        if (iid != IID_IUnknown) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~RefCounted() = default;

private:
    LONG refs_ = 1;
};

class GdiplusImage : public RefCounted<IImage> {
public:
    explicit GdiplusImage(GpImage *image) : image_(image) {}

    HRESULT STDMETHODCALLTYPE GetImageInfo(ImageInfo *info) override
    {
        if (DllExports::GdipGetImageWidth(image_, &info->Width) != Ok ||
            DllExports::GdipGetImageHeight(image_, &info->Height) != Ok)
            return E_FAIL;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Draw(HDC dc, const RECT *dst, const RECT *) override
    {
        GpGraphics *graphics = nullptr;
        if (DllExports::GdipCreateFromHDC(dc, &graphics) != Ok)
            return E_FAIL;
        GpStatus status = DllExports::GdipDrawImageRectI(graphics, image_, dst->left, dst->top,
                                                         dst->right - dst->left,
                                                         dst->bottom - dst->top);
        DllExports::GdipDeleteGraphics(graphics);
        return status == Ok ? S_OK : E_FAIL;
    }

private:
    ~GdiplusImage() override { DllExports::GdipDisposeImage(image_); }
    GpImage *image_;
};

class GdiplusFactory : public RefCounted<IImagingFactory> {
public:
    bool Start()
    {
        GdiplusStartupInput input;
        return GdiplusStartup(&token_, &input, nullptr) == Ok;
    }

    HRESULT STDMETHODCALLTYPE CreateImageFromFile(const WCHAR *path, IImage **image) override
    {
        *image = nullptr;
        GpImage *loaded = nullptr;
        if (DllExports::GdipLoadImageFromFile(path, &loaded) != Ok)
            return E_FAIL;
        *image = new GdiplusImage(loaded);
        return S_OK;
    }

private:
    ~GdiplusFactory() override
    {
        if (token_)
            GdiplusShutdown(token_);
    }
    ULONG_PTR token_ = 0;
};

} // namespace

HRESULT CreateImagingFactory(IImagingFactory **factory)
{
    GdiplusFactory *made = new GdiplusFactory;
    if (!made->Start()) {
        made->Release();
        *factory = nullptr;
        return E_FAIL;
    }
    *factory = made;
    return S_OK;
}
