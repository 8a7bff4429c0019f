#include <ce/kernel.h>

extern "C" HBITMAP WINAPI SHLoadDIBitmap(LPCWSTR fileName)
{
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}
