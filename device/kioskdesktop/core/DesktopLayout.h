// Geometry of the kiosk desktop's screen: the title strip at the top, the
// icon list below it and the indicator bar under the list. Pure arithmetic,
// shared by the window code and its host tests.
#ifndef DESKTOP_LAYOUT_H
#define DESKTOP_LAYOUT_H

// Icon edge in pixels for the screen's LOGPIXELSX.
int IconSizeForDpi(int dpi);

// Height of the title strip and of the bar, and width of one bar unit.
int BarHeightForDpi(int dpi);

// LOGFONT height of the title: 20 points, halved, as a character height.
int TitleFontHeight(int logPixelsY);

struct IconListPlace {
    int Top;
    int Height;
};

// Where the icon list goes. The top is sticky: once a title has been laid
// out the list keeps its place below the strip, as the window never moves
// it back up.
IconListPlace PlaceIconList(int screenHeight, int barHeight, bool barOn,
                            bool hasTitle, int currentTop);

#endif
