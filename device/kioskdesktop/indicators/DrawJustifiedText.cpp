#include <ce/ce.h>

#include "DrawJustifiedText.h"

#include "core/JustifiedText.h"

#include <vector>

BOOL DrawJustifiedText(HDC dc, const RECT* rect, const WCHAR* text)
{
    int n = lstrlenW(text);
    if (n == 0)
        return 0;
    std::vector<CharWidths> widths(n);
    for (int i = 0; i < n; ++i) {
        ABC abc;
        if (!GetCharABCWidthsW(dc, text[i], text[i], &abc))
            return 0;
        widths[i] = {abc.abcA, static_cast<int>(abc.abcB), abc.abcC};
    }
    std::vector<int> advances(n);
    int x = JustifyAdvances(widths.data(), n, rect->left, rect->right - rect->left, advances.data());

    SIZE extent = {};
    GetTextExtentExPointW(dc, text, n, 0, nullptr, nullptr, &extent);
    int y = rect->top + (rect->bottom - rect->top - extent.cy) / 2;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, n, advances.data());
}
