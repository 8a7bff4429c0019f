#include "BarGeometry.h"

int SlotLeft(const BarBox& bar, const int units[], int index)
{
    int x = bar.Left + 1;
    for (int i = 0; i < index; ++i)
        x += units[i] * bar.Height + 1;
    return x;
}

int HitTestSlot(const BarBox& bar, const int units[], int count, int x, int y)
{
    if (y < bar.Top || y >= bar.Top + bar.Height)
        return -1;
    int left = bar.Left + 1;
    for (int i = 0; i < count; ++i) {
        int right = left + units[i] * bar.Height;
        if (x >= left && x < right)
            return i;
        left = right + 1;
    }
    return -1;
}
