#include "JustifiedText.h"

int JustifyAdvances(const CharWidths widths[], int n, int left, int width, int advances[])
{
    if (n <= 0)
        return left;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        advances[i] = widths[i].A + widths[i].B + widths[i].C;
        total += advances[i];
    }
    total -= widths[0].A + widths[n - 1].C;

    // The extra pixels are shared out; the remainder goes one by one to
    // evenly spaced characters.
    int extra = width - total;
    int share = extra / n;
    int rest = extra % n;
    int acc = 0;
    for (int i = 0; i < n; ++i) {
        advances[i] += share;
        acc += rest;
        if (acc >= n || acc <= -n) {
            int sign = acc > 0 ? 1 : -1;
            advances[i] += sign;
            acc -= n * sign;
        }
    }
    return left - widths[0].A;
}
