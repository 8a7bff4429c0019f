#include "Background.h"

#include <ce/ce.h>
#include <commctrl.h>

#include "Desktop.h"
#include "DeviceSettings.h"
#include "Imaging.h"

static HBITMAP DrawImage(IImage *image, int width, int height)
{
    ImageInfo info = {};
    image->GetImageInfo(&info);
    if (width == 0)
        width = info.Width;
    if (height == 0)
        height = info.Height;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (bitmap) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT area = {0, 0, width, height};
        FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
        image->Draw(dc, &area, nullptr);
        SelectObject(dc, old);
    }
    DeleteDC(dc);
    return bitmap;
}

HBITMAP LoadImageFile(const WCHAR *path, int width, int height)
{
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionEx(&version);
    if (version.dwMajorVersion < 4)
        return SHLoadDIBitmap(path);

    IImagingFactory *factory = nullptr;
    if (FAILED(CreateImagingFactory(&factory)))
        return nullptr;
    IImage *image = nullptr;
    HBITMAP bitmap = nullptr;
    if (SUCCEEDED(factory->CreateImageFromFile(path, &image))) {
        bitmap = DrawImage(image, width, height);
        image->Release();
    }
    factory->Release();
    return bitmap;
}

void LoadBackground()
{
    // The image is shown by the list: without one (its creation failed)
    // there is nothing to load it for.
    if (!g_hIconList)
        return;
    const WCHAR *file = L"\\windows\\kd_bkimagefile";
    HBITMAP bitmap;
    if (g_DeviceSettings.Main.FitToScreen) {
        RECT list = {};
        GetWindowRect(g_hIconList, &list);
        bitmap = LoadImageFile(file, list.right - list.left, list.bottom - list.top);
    } else {
        bitmap = LoadImageFile(file, 0, 0);
    }
    LVBKIMAGEW image = {};
    image.ulFlags = LVBKIF_SOURCE_HBITMAP;
    image.hbm = bitmap;
    // The desktop's list view keeps the bitmap it takes and deletes it when
    // it is replaced or the list goes; one it refuses is still ours.
    if (!SendMessageW(g_hIconList, LVM_SETBKIMAGEW, 0, reinterpret_cast<LPARAM>(&image)) && bitmap)
        DeleteObject(bitmap);
}
