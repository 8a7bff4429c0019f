// Spreads a text's characters evenly over a width: the advance of every
// character, so that the text starts at the left edge and ends at the right.
#ifndef JUSTIFIED_TEXT_H
#define JUSTIFIED_TEXT_H

struct CharWidths {
    int A;          // space before the glyph
    int B;          // the glyph
    int C;          // space after the glyph
};

// Fills advances[0..n) for n >= 1 characters; returns the x to start at.
int JustifyAdvances(const CharWidths widths[], int n, int left, int width, int advances[]);

#endif
