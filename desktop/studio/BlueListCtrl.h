// The General page's list of applications: a report list that asks for its
// first entry while it is empty and turns a double-click into a command for
// its parent.
#pragma once

#include <classlib/ListControls.h>
#include <classlib/Gdi.h>

class CBlueListCtrl : public CListCtrl {
public:
    // The command that a double-click sends; 0 until set.
    void SetDblClickCommand(UINT command) { m_dblClickCommand = command; }
    const MessageMap* GetMessageMap() const override;

private:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNMDblclk(NMHDR* header, LRESULT* result);

    UINT m_dblClickCommand = 0;
};
