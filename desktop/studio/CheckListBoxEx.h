// A check list box whose items are always as tall as the text of its font,
// whatever font it is given.
#pragma once

#include <classlib/ListControls.h>

class CCheckListBoxEx : public CCheckListBox {
public:
    void DrawItem(DRAWITEMSTRUCT* drawItem) override;
};
