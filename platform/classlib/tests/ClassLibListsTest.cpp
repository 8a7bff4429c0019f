// The class library's list controls under Wine: the report view's texts and
// selection, the list box's item data and extent, the check list box's
// checks changed by click and Space, and a radio group's data exchange.
#include "ClassLibTestResources.h"
#include "ModalScript.h"

#include <classlib/ClassLib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CountingCheckList : public CCheckListBox {
public:
    int drawn = 0;
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        ++drawn;
        CCheckListBox::DrawItem(item);
    }
};

class ListsDialog : public CDialog {
public:
    ListsDialog() : CDialog(IDD_LISTS) {}
    CListCtrl view;
    CListBox box;
    CountingCheckList checks;
    int radio = -1;
    std::vector<int> checkChanges;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CDialog::GetMessageMap(), {
            msgmap::Control(CLBN_CHKCHANGE, IDC_CHECKLIST, &ListsDialog::OnCheckChange),
        });
        return &map;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_LISTVIEW, view);
        DDX_Control(pDX, IDC_LISTBOX, box);
        DDX_Control(pDX, IDC_CHECKLIST, checks);
        DDX_Radio(pDX, IDC_RADIO_FIRST, radio);
    }

private:
    void OnCheckChange() { checkChanges.push_back(checks.GetCurSel()); }
};

class ClassLibLists : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(IDD_LISTS));
        dialog.ShowWindow(SW_SHOWNA);
    }
    ListsDialog dialog;
};

std::vector<int> Selected(const CListCtrl& view)
{
    std::vector<int> items;
    for (POSITION p = view.GetFirstSelectedItemPosition(); p;)
        items.push_back(view.GetNextSelectedItem(p));
    return items;
}

TEST_F(ClassLibLists, ReportViewTextsSelectionAndScrolling)
{
    CListCtrl& view = dialog.view;
    view.SetExtendedStyle(view.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(view.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(0, view.InsertColumn(0, "Name", LVCFMT_LEFT, 40));
    EXPECT_EQ(1, view.InsertColumn(1, "Path"));
    EXPECT_EQ(40, view.GetColumnWidth(0));
    RECT header;
    GetWindowRect(view.GetHeaderCtrl(), &header);
    EXPECT_GT(header.bottom - header.top, 0);

    const std::string longPath = "\\Windows\\" + std::string(700, 'p') + ".exe";
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(i, view.InsertItem(i, ""));
        EXPECT_TRUE(view.SetItemText(i, 0, ("Item " + std::to_string(i)).c_str()));
        EXPECT_TRUE(view.SetItemText(i, 1, i == 2 ? longPath.c_str() : "short"));
    }
    EXPECT_EQ(30, view.GetItemCount());
    EXPECT_STREQ("Item 7", view.GetItemText(7, 0));
    EXPECT_EQ(longPath, std::string(view.GetItemText(2, 1)));
    EXPECT_STREQ("", view.GetItemText(99, 0));

    EXPECT_TRUE(Selected(view).empty());
    EXPECT_EQ(-1, view.GetSelectionMark());
    view.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    view.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    view.SetItemState(20, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ((std::vector<int>{1, 3, 20}), Selected(view));
    EXPECT_EQ(3u, view.GetSelectedCount());
    EXPECT_EQ(1, view.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(LVIS_FOCUSED, view.GetItemState(20, LVIS_FOCUSED));
    view.SetItemState(3, 0, LVIS_SELECTED);
    EXPECT_EQ((std::vector<int>{1, 20}), Selected(view));
    view.SetSelectionMark(20);
    EXPECT_EQ(20, view.GetSelectionMark());

    EXPECT_TRUE(view.EnsureVisible(0, FALSE));
    EXPECT_EQ(0, view.SendMessage(LVM_GETTOPINDEX));
    EXPECT_TRUE(view.EnsureVisible(29, FALSE));
    EXPECT_GT(view.SendMessage(LVM_GETTOPINDEX), 0);

    EXPECT_TRUE(view.DeleteItem(0));
    EXPECT_STREQ("Item 1", view.GetItemText(0, 0));
    EXPECT_TRUE(view.DeleteAllItems());
    EXPECT_EQ(0, view.GetItemCount());
    EXPECT_EQ(nullptr, view.GetFirstSelectedItemPosition());
}

TEST_F(ClassLibLists, ListBoxItemDataTextsAndExtent)
{
    CListBox& box = dialog.box;
    const std::string longText(500, 'c');
    EXPECT_EQ(0, box.AddString("A.cab"));
    EXPECT_EQ(1, box.AddString(longText.c_str()));
    EXPECT_EQ(1, box.InsertString(1, "B.cab"));
    EXPECT_NE(LB_ERR, box.SetItemData(2, 300));
    EXPECT_EQ(300u, box.GetItemData(2));
    EXPECT_EQ(longText, std::string(box.GetText(2)));
    EXPECT_STREQ("", box.GetText(7));
    EXPECT_EQ(1, box.FindStringExact(-1, "b.CAB"));
    EXPECT_EQ(LB_ERR, box.FindStringExact(-1, "B"));
    EXPECT_EQ(LB_ERR, box.GetCurSel());
    box.SetCurSel(1);
    EXPECT_EQ(1, box.GetCurSel());
    box.SetHorizontalExtent(900);
    EXPECT_EQ(900, box.GetHorizontalExtent());
    EXPECT_EQ(2, box.DeleteString(0));
    EXPECT_EQ(300u, box.GetItemData(1));
    box.ResetContent();
    EXPECT_EQ(0, box.GetCount());
}

// A click on an item's box and Space on the selected item change its check
// and tell the parent; a click on the text only selects. The checks move
// with their items and leave the item data alone.
TEST_F(ClassLibLists, CheckListBoxChecksByClickAndSpace)
{
    CountingCheckList& checks = dialog.checks;
    checks.SetCheckStyle(BS_AUTOCHECKBOX);
    for (const char* name : {"Backspace", "Tab", "Return", "Shift"})
        checks.SetItemData(checks.AddString(name), 8);
    checks.SetItemData(1, 9);
    checks.UpdateWindow();
    EXPECT_GT(checks.drawn, 0);
    const int height = checks.GetItemHeight(0);
    auto click = [&](int item, int x) {
        const LPARAM at = MAKELPARAM(x, item * height + height / 2);
        checks.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        checks.SendMessage(WM_LBUTTONUP, 0, at);
    };

    click(1, 4);
    EXPECT_EQ(1, checks.GetCheck(1));
    EXPECT_EQ(1, checks.GetCurSel());
    click(2, 60);
    EXPECT_EQ(0, checks.GetCheck(2));
    EXPECT_EQ(2, checks.GetCurSel());
    checks.SetFocus();
    checks.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(1, checks.GetCheck(2));
    checks.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, checks.GetCheck(2));
    EXPECT_EQ((std::vector<int>{1, 2, 2}), dialog.checkChanges);
    EXPECT_EQ(9u, checks.GetItemData(1));

    checks.SetCheck(3, 1);
    EXPECT_EQ(3, checks.DeleteString(0));
    EXPECT_EQ((std::vector<int>{1, 0, 1}),
              (std::vector<int>{checks.GetCheck(0), checks.GetCheck(1), checks.GetCheck(2)}));
    EXPECT_EQ(1, checks.InsertString(1, "Control"));
    EXPECT_EQ(0, checks.GetCheck(1));
    EXPECT_EQ(1, checks.GetCheck(3));
    EXPECT_EQ(-1, checks.GetCheck(4));

    // Three states in turn; a style that is not automatic only tells.
    checks.SetCheckStyle(BS_AUTO3STATE);
    checks.SetCurSel(1);
    for (int expected : {1, 2, 0}) {
        checks.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(expected, checks.GetCheck(1));
    }
    checks.SetCheckStyle(BS_CHECKBOX);
    dialog.checkChanges.clear();
    click(1, 4);
    EXPECT_EQ(0, checks.GetCheck(1));
    EXPECT_EQ(std::vector<int>{1}, dialog.checkChanges);

    checks.ResetContent();
    EXPECT_EQ(-1, checks.GetCheck(0));
}

TEST_F(ClassLibLists, RadioGroupExchangesTheIndexOfItsCheckedButton)
{
    auto checked = [&](int id) {
        return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    EXPECT_FALSE(checked(IDC_RADIO_FIRST) || checked(IDC_RADIO_SECOND) || checked(IDC_RADIO_THIRD));
    SendDlgItemMessageA(dialog, IDC_RADIO_OTHER, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(dialog, IDC_AFTER_GROUP, BM_SETCHECK, BST_CHECKED, 0);

    const struct {
        int loaded;
        std::vector<bool> shown;
        int saved;
    } rows[] = {
        {0, {true, false, false}, 0},
        {2, {false, false, true}, 2},
        {1, {false, true, false}, 1},
        {-1, {false, false, false}, -1},
        {5, {false, false, false}, -1},
    };
    for (const auto& row : rows) {
        dialog.radio = row.loaded;
        EXPECT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(row.shown, (std::vector<bool>{checked(IDC_RADIO_FIRST), checked(IDC_RADIO_SECOND),
                                                checked(IDC_RADIO_THIRD)}))
            << "loaded " << row.loaded;
        dialog.radio = 99;
        EXPECT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(row.saved, dialog.radio) << "loaded " << row.loaded;
    }
    EXPECT_TRUE(checked(IDC_RADIO_OTHER));
    EXPECT_TRUE(checked(IDC_AFTER_GROUP));
}

} // namespace
