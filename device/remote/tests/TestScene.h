// A test's picture on the device's screen: a full-screen window in front
// of all others, painted in four horizontal bands of known colours, whose
// order a shift turns, with a black block in the top left corner (an
// eighth of the width, a sixteenth of the height) that tells the picture
// from its mirror image. Colours that 16 bits hold exactly.
#pragma once

#include <windows.h>
#include <stdint.h>

extern const COLORREF kSceneBands[4];
// The same colours as the 5-5-5 pixels of a 16-bit BI_RGB bitmap.
extern const uint16_t kSceneBandPixels[4];

class TestScene {
public:
    TestScene();
    ~TestScene();
    HWND Window() const { return window_; }
    // The colour index of a band, counted from the top.
    int ColourOf(int band) const { return (band + shift_) % 4; }
    // The black block's lower right corner.
    static POINT CornerBlock(int width, int height);
    // The centre row of a band on a screen of that height.
    static int BandRow(int band, int height);
    // Repaints with the bands turned and waits (at most 5 s) until the
    // screen shows them.
    bool ShowOnScreen(int shift);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
    int shift_ = 0;
};
