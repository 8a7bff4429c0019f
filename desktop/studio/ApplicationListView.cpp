#include "ApplicationListView.h"

#include "ApplicationList.h"

void InsertApplicationColumns(CListCtrl& list, int parametersInset)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    RECT outer;
    list.GetWindowRect(&outer);
    const ApplicationColumns widths =
        ApplicationColumnWidths(outer.right - outer.left, parametersInset);
    list.InsertColumn(0, "Name", LVCFMT_LEFT, widths.name);
    list.InsertColumn(1, "Path", LVCFMT_LEFT, widths.path);
    list.InsertColumn(2, "Parameters", LVCFMT_LEFT, widths.parameters);
}

void FillApplicationRows(CListCtrl& list, const std::vector<CAppObject>& applications)
{
    list.DeleteAllItems();
    int row = 0;
    for (const CAppObject& app : applications) {
        list.InsertItem(row, "");
        list.SetItemText(row, 0, app.Name);
        list.SetItemText(row, 1, app.Path);
        list.SetItemText(row, 2, app.Parameters);
        ++row;
    }
}
