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

const char kAppCaption[] = "remote_manager_test";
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

// Whether the control lies wholly inside the window's client area.
bool WhollyShown(HWND window, int id)
{
    RECT client, control;
    GetClientRect(window, &client);
    GetWindowRect(GetDlgItem(window, id), &control);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&control), 2);
    return control.left >= 0 && control.top >= 0 && control.right <= client.right
        && control.bottom <= client.bottom;
}

// Whatever the file holds, both buttons can be reached; a file that is no
// picture (the empty file of a failed capture) leaves the view at the size
// of its template, and a picture narrower than the buttons widens it.
TEST_F(RemoteViews, BothButtonsShowWhateverTheFileHolds)
{
    uint8_t headers[kBitmapHeadersSize];
    BuildBitmapHeaders(2, 2, 16, headers);
    const std::string tiny =
        std::string(reinterpret_cast<char*>(headers), sizeof headers) + std::string(8, '\0');
    const struct {
        const char* what;
        std::string bytes;
        bool isPicture;
    } files[] = {
        {"an empty file", "", false},
        {"a text", "no picture at all", false},
        {"a picture of 2 x 2 pixels", tiny, true},
        {"a screenshot", TestScreenshot(), true},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const std::string path = m_dir.File("2devscr.bmp");
        WriteFileBytes(path, file.bytes);
        RECT client = {}, own = {0, 0, 142, 122};
        bool closeShown = false, saveShown = false;
        const std::vector<std::string> seen = View(path, {{"Remote Screenshot", [&](HWND viewer) {
            GetClientRect(viewer, &client);
            MapDialogRect(viewer, &own);
            closeShown = WhollyShown(viewer, IDOK);
            saveShown = WhollyShown(viewer, IDC_SAVE_SCREENSHOT);
            UpdateWindow(viewer);
            PostMessageA(viewer, WM_COMMAND, IDOK, 0);
        }}});
        EXPECT_EQ(std::vector<std::string>{"Remote Screenshot|"}, seen);
        EXPECT_TRUE(closeShown) << "Close";
        EXPECT_TRUE(saveShown) << "Save As";
        if (!file.isPicture) {
            EXPECT_EQ(own.right, client.right) << "the template's width";
            EXPECT_EQ(own.bottom, client.bottom) << "the template's height";
        }
    }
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

// A Save As that leaves no copy says so, and the view stays open for
// another try: a target that cannot be written (a file that another
// program holds open), and the view's own file, which is deleted when the
// view closes.
HWND s_viewerLeftOpen;

// Closes a view that no message followed, so that a save failing without a
// word fails the test rather than holding it until its time-out.
void CALLBACK CloseViewLeftOpen(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostMessageA(s_viewerLeftOpen, WM_COMMAND, IDOK, 0);
}

TEST_F(RemoteViews, ASaveThatFailsSaysSoAndTheViewStaysOpen)
{
    const std::string picture = ReadFileBytes(m_picture);
    const std::string held = m_dir.File("held.bmp");
    WriteFileBytes(held, "a picture in use");
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    const struct {
        const char* what;
        std::string typed;
    } cases[] = {
        {"a file in use", held},
        {"the view's own file", m_dir.File("1DEVSCR.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HWND viewer = nullptr;
        UINT_PTR guard = 0;
        bool stillOpen = false;
        const std::vector<std::string> seen = View(m_picture, {
            {"Remote Screenshot", [&](HWND window) {
                viewer = window;
                PostMessageA(window, WM_COMMAND, IDC_SAVE_SCREENSHOT, 0);
            }},
            {"Save Device Screenshot", [&](HWND dialog) {
                s_viewerLeftOpen = viewer;
                guard = SetTimer(nullptr, 0, 60000, CloseViewLeftOpen);
                ChooseFile(c.typed)(dialog);
            }},
            {kAppCaption, [&](HWND box) {
                KillTimer(nullptr, guard);
                stillOpen = IsWindowVisible(viewer) != FALSE;
                Press(IDOK)(box);
                PostMessageA(viewer, WM_COMMAND, IDC_SAVE_SCREENSHOT, 0);
            }},
            {"Save Device Screenshot", [&](HWND dialog) {
                ChooseFile(m_dir.File("again.bmp"))(dialog);
                PostMessageA(viewer, WM_COMMAND, IDOK, 0);
            }},
        });
        EXPECT_EQ(4u, seen.size());
        const std::string message = seen.size() > 2 ? seen[2] : "(none)";
        EXPECT_EQ(0u, message.find(std::string(kAppCaption) + "|The screenshot could not be saved as "
                                   + c.typed + "."))
            << message;
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(picture == ReadFileBytes(m_picture)) << "the view's file is as it was";
        EXPECT_TRUE(picture == ReadFileBytes(m_dir.File("again.bmp"))) << "the second try";
        DeleteFileA(m_dir.File("again.bmp").c_str());
    }
    CloseHandle(holder);
    EXPECT_EQ("a picture in use", ReadFileBytes(held));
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
