#include "DesktopLayout.h"

int IconSizeForDpi(int dpi)
{
    switch (dpi) {
    case 96: return 32;
    case 128: return 43;
    case 131: return 44;
    case 192: return 64;
    default: return 32;
    }
}

int BarHeightForDpi(int dpi)
{
    return dpi == 192 ? 52 : 26;
}

int TitleFontHeight(int logPixelsY)
{
    return -((20 * logPixelsY / 72) / 2);
}

IconListPlace PlaceIconList(int screenHeight, int barHeight, bool barOn,
                            bool hasTitle, int currentTop)
{
    IconListPlace place = {currentTop, screenHeight};
    if (barOn)
        place.Height -= barHeight;
    if (hasTitle) {
        place.Top = barHeight;
        place.Height -= barHeight;
    }
    return place;
}
