// The indicator bar's pure core: which slots, where, and what they show.
#include "../IndicatorResources.h"
#include "../core/BarGeometry.h"
#include "../core/BatteryLevel.h"
#include "../core/ClockText.h"
#include "../core/IndicatorPlan.h"
#include "../core/JustifiedText.h"
#include "../core/WiFiLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::basic_string<wchar16> Text(const wchar16* t) { return t; }

IndicatorSwitches NoSwitches() { return IndicatorSwitches{}; }

TEST(IndicatorPlan, BarExistsOnlyForItsOwnSwitches)
{
    struct Case { const char* name; IndicatorSwitches s; bool barOn; bool toolboxInBar; };
    IndicatorSwitches dateTimeWiFi = NoSwitches();
    dateTimeWiFi.ShowDate = dateTimeWiFi.ShowTime = dateTimeWiFi.ShowWiFi = true;
    IndicatorSwitches phoneSignal = NoSwitches();
    phoneSignal.ShowSignalStrengthIndicator = true;
    IndicatorSwitches networkOnly = NoSwitches();
    networkOnly.NetworkInformation = true;
    IndicatorSwitches toolboxOnScreen = networkOnly;
    toolboxOnScreen.VolumeControl = toolboxOnScreen.ShowIconOnMainScreen = true;
    IndicatorSwitches battery = NoSwitches();
    battery.BatteryIndicator = true;
    const Case cases[] = {
        {"nothing", NoSwitches(), false, false},
        {"date, time and WiFi only", dateTimeWiFi, false, false},
        {"phone signal only", phoneSignal, true, false},
        {"network information only", networkOnly, true, true},
        {"toolbox icon on the main screen", toolboxOnScreen, false, false},
        {"battery", battery, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.barOn, IsIndicatorBarOn(c.s)) << c.name;
        EXPECT_EQ(c.toolboxInBar, IsToolboxInBar(c.s)) << c.name;
    }
}

TEST(IndicatorPlan, SlotsInFixedOrderWithClockWidth)
{
    IndicatorSwitches all = NoSwitches();
    all.TaskManager = all.BatteryIndicator = all.ShowWiFi = all.AlignScreen = true;
    all.ShowDate = all.ShowTime = true;
    SlotPlan slots[MaxPlannedSlots];
    ASSERT_EQ(5, PlanIndicatorSlots(all, slots));
    const IndicatorKind order[] = {IndicatorKind::TaskManager, IndicatorKind::Battery,
                                   IndicatorKind::WiFi, IndicatorKind::Toolbox, IndicatorKind::Clock};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(order[i], slots[i].Kind) << "slot " << i;
    EXPECT_EQ(4, slots[4].Units);

    IndicatorSwitches timeOnly = NoSwitches();
    timeOnly.ShowTime = true;
    ASSERT_EQ(1, PlanIndicatorSlots(timeOnly, slots));
    EXPECT_EQ(2, slots[0].Units);
    EXPECT_EQ(0, PlanIndicatorSlots(NoSwitches(), slots));
}

TEST(BarGeometry, SlotsAndSeparatorsAt26PixelUnits)
{
    const BarBox bar = {0, 600, 26};
    const int units[] = {1, 1, 1, 4};
    const int lefts[] = {1, 28, 55, 82};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lefts[i], SlotLeft(bar, units, i)) << "slot " << i;

    struct Case { int x, y, slot; };
    const Case cases[] = {
        {0, 610, -1},   {1, 600, 0},    {26, 625, 0},   {27, 610, -1},  // separator
        {28, 610, 1},   {81, 610, -1},  {82, 610, 3},   {185, 610, 3},
        {186, 610, -1}, {300, 610, -1}, // right of the last slot
        {1, 599, -1},   {1, 626, -1},   // above and below
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.slot, HitTestSlot(bar, units, 4, c.x, c.y)) << "x " << c.x << " y " << c.y;
}

TEST(WiFiLevel, ReadingsToIcons)
{
    struct Case { int dBm, icon; };
    const Case cases[] = {{-91, 125}, {-90, 126}, {-82, 126}, {-81, 127}, {-72, 127},
                          {-71, 128}, {-68, 128}, {-67, 129}, {-58, 129}, {-57, 130}, {0, 130}};
    for (const Case& c : cases)
        EXPECT_EQ(c.icon, RssiToIconId(c.dBm)) << c.dBm << " dBm";
}

TEST(WiFiLevel, MeanOfSamplesTruncatesTowardZero)
{
    RssiSamples three;
    three.Add(-70); three.Add(-71); three.Add(-72);
    EXPECT_EQ(128, MeanRssiIconId(three));      // -71 is not below -71

    RssiSamples oneFailed;                      // -70.5 truncates to -70
    oneFailed.Add(-70); oneFailed.Add(-71);
    EXPECT_EQ(128, MeanRssiIconId(oneFailed));

    RssiSamples edge;                           // -67.5 truncates to -67: not below -67
    edge.Add(-67); edge.Add(-68);
    EXPECT_EQ(129, MeanRssiIconId(edge));

    EXPECT_EQ(IDI_WIFI_NONE, MeanRssiIconId(RssiSamples{}));
}

TEST(BatteryLevel, ReadingsToIconsRememberingTheLevel)
{
    struct Case { bool external; int percent; int icon; int remembered; };
    // One sequence of readings: each row starts from the level the row
    // before left.
    const Case sequence[] = {
        {false, 75, 112, 112}, {false, 76, 111, 111}, {false, 0, 111, 111},
        {false, 26, 113, 113}, {false, 25, 114, 114}, {false, 255, 114, 114},
        {true, 90, 110, 114},  {true, 0, 110, 114},   {false, 51, 112, 112},
        {false, 100, 111, 111}, {false, 101, 111, 111}, {false, 1, 114, 114},
    };
    int level = IDI_BATTERY_FULL;
    for (const Case& c : sequence) {
        EXPECT_EQ(c.icon, BatteryIconId(c.external, c.percent, &level))
            << c.percent << "% external " << c.external;
        EXPECT_EQ(c.remembered, level) << c.percent << "%";
    }
}

TEST(ClockText, DateAndTimeTexts)
{
    struct Case { ClockReading now; bool date, time; const wchar16* text; };
    const Case cases[] = {
        {{5, 3, 0, 7, 0}, true, true, W16(" May 3 0:07 AM")},     // midnight reads 0
        {{5, 3, 12, 30, 0}, false, true, W16("12:30 PM")},
        {{5, 3, 23, 59, 0}, false, true, W16("11:59 PM")},
        {{5, 3, 11, 5, 0}, false, true, W16("11:05 AM")},
        {{12, 31, 13, 0, 0}, true, false, W16(" Dec 31")},
        {{1, 1, 9, 0, 0}, false, false, W16("")},
    };
    for (const Case& c : cases) {
        wchar16 text[32] = W16("stale");
        FormatClockText(c.now, c.date, c.time, text, 32);
        EXPECT_EQ(Text(c.text), Text(text));
    }
}

TEST(ClockText, CutAtTheBufferLimit)
{
    wchar16 text[8];
    FormatClockText({9, 30, 22, 45, 0}, true, true, text, 8);
    EXPECT_EQ(Text(W16(" Sep 30")), Text(text));
}

TEST(ClockText, NextWakeAtTheMinuteBoundary)
{
    EXPECT_EQ(60000u, MillisecondsToNextMinute({1, 1, 0, 0, 0}));
    EXPECT_EQ(1000u, MillisecondsToNextMinute({1, 1, 0, 0, 59}));
    EXPECT_EQ(35000u, MillisecondsToNextMinute({1, 1, 0, 0, 25}));
}

TEST(JustifiedText, AdvancesFillTheWidthExactly)
{
    struct Case { int width; };
    const CharWidths widths[] = {{1, 6, 1}, {0, 5, 1}, {1, 7, 0}, {2, 4, 2}};
    // Natural width: 8 + 6 + 8 + 8 = 30, less A of the first and C of the last = 27.
    const Case cases[] = {{27}, {30}, {40}, {41}, {20}, {3}};
    for (const Case& c : cases) {
        int advances[4];
        int start = JustifyAdvances(widths, 4, 100, c.width, advances);
        EXPECT_EQ(99, start);
        int sum = 0;
        for (int a : advances)
            sum += a;
        // The glyphs then run from the left edge to the right edge: the
        // last advance ends with the last character's C space.
        EXPECT_EQ(100 + c.width, start + sum - widths[3].C)
            << "width " << c.width;
    }
}

TEST(JustifiedText, LeftOverPixelsGoToSpacedCharacters)
{
    const CharWidths widths[] = {{0, 10, 0}, {0, 10, 0}, {0, 10, 0}, {0, 10, 0}};
    int advances[4];
    JustifyAdvances(widths, 4, 0, 42, advances);   // 2 extra pixels: 0 each, 2 left
    const int expected[] = {10, 11, 10, 11};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], advances[i]) << "char " << i;

    JustifyAdvances(widths, 4, 0, 37, advances);   // 3 too many: shrink 3 characters
    const int shrunk[] = {10, 9, 9, 9};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shrunk[i], advances[i]) << "char " << i;
}

}
