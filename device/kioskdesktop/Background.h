// The background image behind the icons, and loading image files into
// bitmaps (the background and the custom icons).
#ifndef BACKGROUND_H
#define BACKGROUND_H

#include <windows.h>

// Loads "\windows\kd_bkimagefile" (fitted to the list or at its own size)
// and hands it to the icon list.
void LoadBackground();

// A bitmap of width x height with the image drawn scaled into it; a 0
// takes the image's own width or height. Null when the file cannot be read.
HBITMAP LoadImageFile(const WCHAR *path, int width, int height);

#endif
