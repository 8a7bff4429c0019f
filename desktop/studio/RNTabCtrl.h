// The tab control of the main window and the six settings pages behind it:
// it creates, places and switches the pages and carries the exchange of
// their controls with g_Project (WM_PAGEDATA).
#pragma once

#include <classlib/Controls.h>
#include <classlib/Dialog.h>

#include <memory>
#include <vector>

class CRNTabCtrl : public CTabCtrl {
public:
    // Constructs the page objects in tab order (their windows come later).
    CRNTabCtrl();
    ~CRNTabCtrl() override;

    // The pages' windows, children of the main window laid over the tab
    // control's display area, each loaded from g_Project as it starts.
    void CreatePages();
    // Shows the selected tab's page and hides the others.
    void ShowCurrentPage();
    // Sends WM_PAGEDATA to every page in tab order: store (non-zero) or
    // load (0). -1 as soon as a page refuses, a refusing store leaving the
    // user on that page's refused control; a complete load marks the
    // project open. Else 0.
    int ExchangePageData(int store);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CDialog& GetPage(int index) const { return *m_pages[static_cast<size_t>(index)]; }
    // The text of the page's tab item.
    const char* GetTabText(int index) const;

    const MessageMap* GetMessageMap() const override;

private:
    void OnSelChange(NMHDR* header, LRESULT* result);
    void ShowRefusingPage(int index);

    std::vector<std::unique_ptr<CDialog>> m_pages;
};
