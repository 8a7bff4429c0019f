// The Remote Manager's two result views on the PC alone: the screenshot view
// fitted to its picture and saving copies of it, and the window data view
// with its three read-only texts.
#include "ModalScript.h"
#include "PicViewerDlg.h"
#include "RemoteWindowDataDlg.h"
#include "StudioResources.h"
#include "TestSupport.h"

#include "BitmapFile.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int kWidth = 240, kHeight = 320;
// 5-5-5 pixels: the top half red, the bottom half blue, and a black block
// of 8 by 8 in the top left corner.
const uint16_t kRed = 0x7C00, kBlue = 0x001F, kBlack = 0;

uint16_t TestPixel(int x, int rowFromTop)
{
    if (x < 8 && rowFromTop < 8)
        return kBlack;
    return rowFromTop < kHeight / 2 ? kRed : kBlue;
}

// A screenshot file as the device writes it.
std::string TestScreenshot()
{
    uint8_t headers[kBitmapHeadersSize];
    BuildBitmapHeaders(kWidth, kHeight, 16, headers);
    std::string file(reinterpret_cast<char*>(headers), sizeof headers);
    const BitmapLayout layout = BitmapLayoutFor(kWidth, kHeight, 16);
    file.resize(layout.FileSize);
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            const uint16_t pixel = TestPixel(x, row);
            memcpy(&file[54 + layout.Stride * (kHeight - 1 - row) + x * 2], &pixel, 2);
        }
    return file;
}

// Whether a screen colour shows the 5-5-5 pixel (five bits a colour
// widened to eight).
bool Shows(COLORREF colour, uint16_t pixel)
{
    const int wanted[3] = {(pixel >> 10) & 31, (pixel >> 5) & 31, pixel & 31};
    const int seen[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    for (int i = 0; i < 3; ++i)
        if (abs(seen[i] - wanted[i] * 255 / 31) > 8)
            return false;
    return true;
}

std::string Colour(COLORREF colour)
{
    char text[16];
    snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
             GetBValue(colour));
    return text;
}

class RemoteViews : public testing::Test {
protected:
    void SetUp() override
    {
        m_picture = m_dir.File("1devscr.bmp");
        WriteFileBytes(m_picture, TestScreenshot());
    }

    // Runs the screenshot view on a file; each step answers one window that
    // it opens. What appeared is returned.
    std::vector<std::string> View(const std::string& file, std::vector<ModalStep> steps)
    {
        ModalScript script(std::move(steps));
        script.Run([&] {
            CPicViewerDlg viewer;
            viewer.SetImagePath(file.c_str());
            EXPECT_EQ(IDOK, viewer.DoModal());
        });
        EXPECT_TRUE(script.Done()) << "a step met no window of its caption";
        return script.Seen();
    }

    // Save As in the view, its dialog answered so; then the view closes.
    void SaveAs(const std::function<void(HWND)>& answer)
    {
        HWND viewer = nullptr;
        View(m_picture, {
            {"Remote Screenshot", [&](HWND window) {
                viewer = window;
                PostMessageA(window, WM_COMMAND, IDC_SAVE_SCREENSHOT, 0);
            }},
            {"Save Device Screenshot", [&](HWND dialog) {
                answer(dialog);
                PostMessageA(viewer, WM_COMMAND, IDOK, 0);
            }},
        });
    }

    TempDir m_dir;
    std::string m_picture;
};

TEST_F(RemoteViews, TheScreenshotViewFitsItsPictureBelowTheButtons)
{
    RECT client = {}, button = {};
    std::vector<std::pair<POINT, COLORREF>> wrong;
    View(m_picture, {{"Remote Screenshot", [&](HWND viewer) {
        GetClientRect(viewer, &client);
        GetWindowRect(GetDlgItem(viewer, IDOK), &button);
        UpdateWindow(viewer);
        HDC dc = GetDC(viewer);
        const int top = button.bottom - button.top + 3;
        for (POINT p : {POINT{0, 0}, POINT{7, 7}, POINT{8, 0}, POINT{kWidth - 1, kHeight / 2 - 1},
                        POINT{0, kHeight / 2}, POINT{kWidth - 1, kHeight - 1}}) {
            const COLORREF seen = GetPixel(dc, p.x, top + p.y);
            if (!Shows(seen, TestPixel(p.x, p.y)))
                wrong.push_back({p, seen});
        }
        ReleaseDC(viewer, dc);
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
    }}});
    EXPECT_EQ(kWidth, client.right) << "the client area is the picture's width";
    EXPECT_EQ(button.bottom - button.top + 3 + kHeight, client.bottom)
        << "the button row, 3 pixels and the picture";
    for (const auto& pixel : wrong)
        ADD_FAILURE() << "picture pixel (" << pixel.first.x << ", " << pixel.first.y
                      << ") shows " << Colour(pixel.second);
}

// The empty file of a failed capture: the view opens at its own size
// without a picture, and closes.
TEST_F(RemoteViews, TheScreenshotViewSurvivesAFileThatIsNoPicture)
{
    const std::string empty = m_dir.File("2devscr.bmp");
    WriteFileBytes(empty, "");
    RECT client = {};
    const std::vector<std::string> seen = View(empty, {{"Remote Screenshot", [&](HWND viewer) {
        GetClientRect(viewer, &client);
        UpdateWindow(viewer);
        PostMessageA(viewer, WM_COMMAND, IDOK, 0);
    }}});
    EXPECT_EQ(std::vector<std::string>{"Remote Screenshot|"}, seen);
    EXPECT_GT(client.right, 0);
    EXPECT_GT(client.bottom, 0);
}

TEST_F(RemoteViews, SaveAsAddsTheBitmapExtensionAndReplacesWithoutAsking)
{
    const std::string picture = ReadFileBytes(m_picture);
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"shot", "shot.bmp"},
        {"upper.BMP", "upper.BMP"},
        {"mixed.bMp", "mixed.bMp"},
        {"old.bmp", "old.bmp"}, // there already, with other bytes
    };
    WriteFileBytes(m_dir.File("old.bmp"), "an older picture");
    for (const auto& c : cases) {
        SaveAs(ChooseFile(m_dir.File(c.typed)));
        EXPECT_EQ(picture, ReadFileBytes(m_dir.File(c.saved))) << c.typed;
    }
    EXPECT_EQ((std::vector<std::string>{"1devscr.bmp", "mixed.bMp", "old.bmp", "shot.bmp",
                                        "upper.BMP"}),
              m_dir.Names())
        << "nothing else saved";
}

TEST_F(RemoteViews, CancellingSaveAsCopiesNothing)
{
    SaveAs(Press(IDCANCEL));
    EXPECT_EQ(std::vector<std::string>{"1devscr.bmp"}, m_dir.Names());
}

// The texts in their read-only boxes, where the user can select and copy them.
TEST(RemoteWindowData, ShowsTheThreeTextsReadOnlyForCopying)
{
    const struct {
        int id;
        const char* text;
    } boxes[] = {
        {IDC_WINDOW_TITLE, "Inventory - Aisle 4"},
        {IDC_WINDOW_CLASS, "VISTREL"},
        {IDC_OWNER_PROCESS, "\\Program Files\\Marivant\\Vistrel.exe"},
    };
    std::vector<std::string> shown, copied;
    std::vector<bool> readOnly;
    ModalScript script({{"Remote Window Data", [&](HWND dialog) {
        for (const auto& box : boxes) {
            HWND edit = GetDlgItem(dialog, box.id);
            shown.push_back(ControlText(dialog, box.id));
            readOnly.push_back((GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SendMessageA(edit, WM_COPY, 0, 0);
            std::string clip;
            if (OpenClipboard(dialog)) {
                if (const char* text = static_cast<const char*>(GetClipboardData(CF_TEXT)))
                    clip = text;
                CloseClipboard();
            }
            copied.push_back(clip);
        }
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }}});
    script.Run([&] {
        CRemoteWindowDataDlg data;
        data.m_strWindowTitle = boxes[0].text;
        data.m_strWindowClass = boxes[1].text;
        data.m_strOwnerProcess = boxes[2].text;
        data.DoModal();
    });
    ASSERT_TRUE(script.Done());
    const std::vector<std::string> texts = {boxes[0].text, boxes[1].text, boxes[2].text};
    EXPECT_EQ(texts, shown);
    EXPECT_EQ(texts, copied);
    EXPECT_EQ(std::vector<bool>(3, true), readOnly);
}

} // namespace
