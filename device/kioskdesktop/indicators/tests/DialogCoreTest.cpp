// The desktop dialogs' pure core: templates, task list, battery and volume
// texts, and the address list.
#include "../IndicatorResources.h"
#include "../core/AddressText.h"
#include "../core/BatteryStatusText.h"
#include "../core/DialogTemplate.h"
#include "../core/TaskListFilter.h"
#include "../core/VolumeSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::basic_string<wchar16> Text(const wchar16* t) { return t ? t : W16("(null)"); }

TEST(DialogTemplate, NarrowerThanHighTakesThePortraitOne)
{
    struct Case { int w, h, id; };
    const Case cases[] = {{480, 640, IDD_TOOLBOX_PORTRAIT}, {640, 480, IDD_TOOLBOX_LANDSCAPE},
                          {480, 480, IDD_TOOLBOX_LANDSCAPE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.id, ChooseDialogTemplate(c.w, c.h, IDD_TOOLBOX_PORTRAIT, IDD_TOOLBOX_LANDSCAPE))
            << c.w << "x" << c.h;
}

TEST(TaskListFilter, OnlyUnownedTitledWindowsOfAllowedPrograms)
{
    const TopWindowFacts listed = {true, false, W16("Notes"), W16("NotesWnd"), W16("\\Windows\\notes.exe"), true};
    struct Case { const char* name; TopWindowFacts w; bool listed; };
    auto with = [&](auto change) { TopWindowFacts w = listed; change(w); return w; };
    const Case cases[] = {
        {"allowed program", listed, true},
        {"hidden", with([](TopWindowFacts& w) { w.Visible = false; }), false},
        {"owned tool window", with([](TopWindowFacts& w) { w.HasOwner = true; }), false},
        {"empty title", with([](TopWindowFacts& w) { w.Title = W16(""); }), false},
        {"program not allowed", with([](TopWindowFacts& w) { w.IsConfiguredApp = false; }), false},
        {"the desktop's own window", with([](TopWindowFacts& w) { w.ClassName = W16("VISTREL"); w.Title = W16(" "); }), false},
        {"shell", with([](TopWindowFacts& w) { w.ProcessPath = W16("shell32.exe"); }), false},
        {"shell in other case", with([](TopWindowFacts& w) { w.ProcessPath = W16("Shell32.exe"); }), true},
        {"title @", with([](TopWindowFacts& w) { w.Title = W16("@"); }), false},
        {"phone title", with([](TopWindowFacts& w) { w.Title = W16("Phone "); }), false},
        {"phone without space", with([](TopWindowFacts& w) { w.Title = W16("Phone"); }), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.listed, IsListedTask(c.w)) << c.name;
}

TEST(BatteryStatusText, ChemistryNamesAndPercent)
{
    const wchar16* names[] = {nullptr, W16("Alkaline"), W16("Nickel Cadmium"), W16("Nickel Metal Hydride"),
                               W16("Lithium Ion"), W16("Lithium Polymer"), W16("Zinc Air"), nullptr};
    for (int code = 0; code <= 7; ++code)
        EXPECT_EQ(Text(names[code]), Text(BatteryChemistryName(code))) << "code " << code;
    EXPECT_EQ(nullptr, BatteryChemistryName(255));

    wchar16 text[8];
    FormatPercentText(100, text, 3);                // cut at the limit
    EXPECT_EQ(W16("10"), Text(text));
}

// A level the device cannot read (255) shows as unknown, in the text and
// as an empty bar; so does any other reading outside 0-100.
TEST(BatteryStatusText, LevelTextAndBarOfEveryReading)
{
    struct Case { int percent; const wchar16* text; int bar; };
    const Case cases[] = {{0, W16("0%"), 0},          {43, W16("43%"), 43},
                          {100, W16("100%"), 100},    {101, W16("Unknown"), 0},
                          {255, W16("Unknown"), 0},   {-1, W16("Unknown"), 0}};
    for (const Case& c : cases) {
        wchar16 text[16];
        FormatPercentText(c.percent, text, 16);
        EXPECT_EQ(Text(c.text), Text(text)) << c.percent;
        EXPECT_EQ(c.bar, BatteryBarPos(c.percent)) << c.percent;
    }
}

TEST(BatteryStatusText, ChargingAnimationWrapsAfterFull)
{
    int pos = 0;
    std::basic_string<wchar16> seen;
    for (int i = 0; i < 13; ++i) {
        seen += static_cast<wchar16>('0' + pos / 10);
        pos = NextBatteryAnimPos(pos);
    }
    // 0, 10, ... 90, 100 (":" is 10 tenths), then 0 and 10 again.
    EXPECT_EQ(W16("0123456789:01"), seen);
}

TEST(VolumeSteps, TrackPositionsOverTheWaveVolume)
{
    struct Case { uint32_t volume; int pos; };
    const Case toPos[] = {{0, 0}, {0x99999999u, 3}, {0xFFFFFFFFu, 5},
                          {0x0000FFFFu, 0}, {0x33333332u, 0}, {0x33333333u, 1}};
    for (const Case& c : toPos)
        EXPECT_EQ(c.pos, TrackPosForVolume(c.volume)) << std::hex << c.volume;
    EXPECT_EQ(0x66666666u, VolumeForTrackPos(2));
    EXPECT_EQ(0xFFFFFFFFu, VolumeForTrackPos(5));
}

TEST(AddressText, OneAddressALineAndBounded)
{
    wchar16 text[64] = W16("");
    AppendAddressLine(text, 64, "192.168.1.100");
    AppendAddressLine(text, 64, "10.0.0.1");
    EXPECT_EQ(W16("192.168.1.100\n10.0.0.1"), Text(text));

    wchar16 small[12] = W16("");
    AppendAddressLine(small, 12, "192.168.1.100");
    EXPECT_EQ(W16("192.168.1.1"), Text(small));
    AppendAddressLine(small, 12, "10.0.0.1");     // full: nothing more fits
    EXPECT_EQ(W16("192.168.1.1"), Text(small));
}

}
