// Where the bar's slots lie: each slot is Units x barHeight pixels wide,
// the first starts 1 pixel from the bar's left and slots are 1 pixel apart.
#ifndef BAR_GEOMETRY_H
#define BAR_GEOMETRY_H

struct BarBox {
    int Left;
    int Top;
    int Height;     // g_BarHeight: also the width of one unit
};

// x of slot index's left edge, from the widths of the slots before it.
int SlotLeft(const BarBox& bar, const int units[], int index);

// The slot that contains (x, y), left and top inside, right and bottom
// outside; -1 for the separators, the space after the last slot and points
// above or below the bar.
int HitTestSlot(const BarBox& bar, const int units[], int count, int x, int y);

#endif
