// The class library's drawing under Wine: a window that erases and paints
// itself through its map, memory contexts with brushes and text, and an
// image list whose mask colour turns transparent. Pixels are read back.
#include <classlib/ClassLib.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const COLORREF kClassBackground = RGB(0, 128, 0);
const COLORREF kBand = RGB(0, 0, 255);
const COLORREF kFill = RGB(200, 0, 0);

void Fill(CDC& dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT rect = {left, top, right, bottom};
    dc.FillSolidRect(&rect, colour);
}

// A window whose class erases it green; its object adds a blue band to the
// erase and paints a red square outlined with the default pen.
class Canvas : public CWnd {
public:
    int erased = 0, painted = 0;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CWnd::GetMessageMap(), {
            msgmap::EraseBkgnd(&Canvas::OnEraseBkgnd),
            msgmap::Message(WM_PAINT, &Canvas::OnPaint),
        });
        return &map;
    }

private:
    BOOL OnEraseBkgnd(CDC* dc)
    {
        Default();
        const RECT band = {0, 0, 60, 5};
        dc->FillSolidRect(&band, kBand);
        ++erased;
        return TRUE;
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        CBrush brush(kFill);
        HGDIOBJ previous = dc.SelectObject(&brush);
        dc.Rectangle(10, 10, 30, 30);
        dc.SelectObject(previous);
        ++painted;
    }
};

TEST(ClassLibDrawing, AWindowErasesAndPaintsThroughItsMap)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = CreateSolidBrush(kClassBackground);
    windowClass.lpszClassName = "ClassLibCanvas";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "ClassLibCanvas", "", WS_POPUP, 0, 0, 60, 40,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(nullptr, hwnd);
    Canvas canvas;
    ASSERT_TRUE(canvas.SubclassWindow(hwnd));
    canvas.ShowWindow(SW_SHOWNA);
    canvas.UpdateWindow();
    EXPECT_EQ(1, canvas.erased);
    EXPECT_EQ(1, canvas.painted);
    {
        CClientDC dc(&canvas);
        const struct {
            int x, y;
            COLORREF colour;
            const char* what;
        } pixels[] = {
            {30, 2, kBand, "band added to the erase"},
            {50, 35, kClassBackground, "the class's own erase"},
            {10, 10, RGB(0, 0, 0), "outline"},
            {20, 20, kFill, "inside"},
        };
        for (const auto& pixel : pixels)
            EXPECT_EQ(pixel.colour, dc.GetPixel(pixel.x, pixel.y)) << pixel.what;
    }
    canvas.DestroyWindow();
    EXPECT_EQ(nullptr, canvas.m_hWnd);
    UnregisterClassA("ClassLibCanvas", windowClass.hInstance);
    DeleteObject(windowClass.hbrBackground);
}

// A memory context draws into the bitmap selected into it; text is
// measured and drawn in the context's colours.
TEST(ClassLibDrawing, MemoryContextsDrawIntoTheirBitmap)
{
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 80, 20));
    BITMAP info = {};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(80, info.bmWidth);
    HGDIOBJ previous = memory.SelectObject(&bitmap);

    Fill(memory, 0, 0, 80, 20, RGB(255, 255, 255));
    CBrush brush(kFill);
    const RECT corner = {0, 0, 4, 4};
    memory.FillRect(&corner, &brush);
    memory.SetTextColor(RGB(0, 0, 255));
    memory.SetBkMode(TRANSPARENT);
    const SIZE one = memory.GetTextExtent("W"), two = memory.GetTextExtent("WWxx", 2);
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(2 * one.cx, two.cx);
    RECT text = {10, 0, 80, 20};
    EXPECT_GT(memory.DrawText("WWW", -1, &text, DT_SINGLELINE | DT_VCENTER), 0);
    EXPECT_EQ(kFill, memory.GetPixel(2, 2));
    int blue = 0;
    for (int x = 10; x < 10 + 3 * one.cx; ++x)
        for (int y = 0; y < 20; ++y)
            blue += memory.GetPixel(x, y) == RGB(0, 0, 255);
    EXPECT_GT(blue, 0);

    CDC copy;
    ASSERT_TRUE(copy.CreateCompatibleDC(&screen));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 4, 4));
    HGDIOBJ copyPrevious = copy.SelectObject(&target);
    EXPECT_TRUE(copy.BitBlt(0, 0, 4, 4, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(kFill, copy.GetPixel(3, 3));
    copy.SelectObject(copyPrevious);
    memory.SelectObject(previous);
}

// Two 4 x 4 images cut from one bitmap; the mask colour shows what lies
// below when an image is drawn.
TEST(ClassLibImageList, MaskColourBecomesTransparent)
{
    const COLORREF kMask = RGB(255, 0, 255);
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap strip;
    ASSERT_TRUE(strip.CreateCompatibleBitmap(&screen, 8, 4));
    HGDIOBJ previous = memory.SelectObject(&strip);
    Fill(memory, 0, 0, 4, 4, kFill);
    Fill(memory, 4, 0, 8, 4, RGB(0, 200, 0));
    Fill(memory, 0, 0, 1, 1, kMask);
    memory.SelectObject(previous);

    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
    EXPECT_EQ(0, list.Add(&strip, kMask));
    EXPECT_EQ(2, list.GetImageCount());

    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 8, 4));
    previous = memory.SelectObject(&target);
    Fill(memory, 0, 0, 8, 4, kBand);
    EXPECT_TRUE(list.Draw(&memory, 0, {0, 0}, ILD_NORMAL));
    EXPECT_TRUE(list.Draw(&memory, 1, {4, 0}, ILD_NORMAL));
    EXPECT_EQ(kBand, memory.GetPixel(0, 0));
    EXPECT_EQ(kFill, memory.GetPixel(2, 2));
    EXPECT_EQ(RGB(0, 200, 0), memory.GetPixel(6, 2));
    memory.SelectObject(previous);

    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(nullptr, list.m_hImageList);
}

} // namespace
