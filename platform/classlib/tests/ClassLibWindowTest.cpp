// The class library's windows under Wine: message maps, data exchange with
// its refusals, the modal loop, toolbar resources, the common dialogs and
// finding files, driven by messages.
#include "ClassLibTestResources.h"
#include "ModalScript.h"

#include <classlib/ClassLib.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

CWinApp s_app;

class LoggingTabs : public CTabCtrl {
public:
    std::vector<std::string> log;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CTabCtrl::GetMessageMap(), {
            msgmap::NotifyReflect(TCN_SELCHANGE, &LoggingTabs::OnSelChange),
        });
        return &map;
    }
    void OnSelChange(NMHDR*, LRESULT* result)
    {
        log.push_back("selchange " + std::to_string(GetCurSel()));
        *result = 0;
    }
};

// An edit that answers its own typing: 'x' is swallowed, everything else
// goes on to the edit's own procedure; its changes it handles itself.
class OwnEdit : public CEdit {
public:
    std::vector<std::string> log;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CEdit::GetMessageMap(), {
            msgmap::Message(WM_CHAR, &OwnEdit::OnChar),
            msgmap::CommandReflect(EN_CHANGE, &OwnEdit::OnChange),
        });
        return &map;
    }

private:
    LRESULT OnChar(WPARAM wParam, LPARAM)
    {
        return wParam == 'x' ? 0 : Default();
    }
    void OnChange() { log.push_back("changed " + std::string(GetWindowText())); }
};

class OwnButton : public CButton {
public:
    std::vector<std::string> log;
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CButton::GetMessageMap(), {
            msgmap::DrawItemReflect(&OwnButton::DrawItem),
            msgmap::MeasureItemReflect(&OwnButton::MeasureItem),
        });
        return &map;
    }

private:
    void DrawItem(DRAWITEMSTRUCT* item) { log.push_back("draw " + std::to_string(item->CtlID)); }
    void MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = 23; }
};

class ExchangeDialog : public CDialog {
public:
    explicit ExchangeDialog(CWnd* parent = nullptr) : CDialog(IDD_EXCHANGE, parent) {}
    int check = 0;
    UINT number = 0;
    CString text;
    LoggingTabs tabs;
    OwnEdit edit;
    OwnButton drawn;
    std::vector<std::string> log;

    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map(CDialog::GetMessageMap(), {
            msgmap::Command(IDC_PRESS, &ExchangeDialog::OnPress),
            msgmap::Message(WM_APP, &ExchangeDialog::OnApp),
            msgmap::Message(WM_SETTEXT, &ExchangeDialog::OnSetText),
            msgmap::Notify(NM_CLICK, 10, 14, &ExchangeDialog::OnClickNotify),
            msgmap::Control(EN_CHANGE, IDC_TEXT, &ExchangeDialog::OnTextChange),
            msgmap::Control(EN_CHANGE, IDC_OTHER, &ExchangeDialog::OnOtherChange),
        });
        return &map;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, IDC_CHECK, check);
        DDX_Text(pDX, IDC_NUMBER, number);
        DDX_Control(pDX, IDC_TEXT, edit);
        DDX_Text(pDX, IDC_TEXT, text);
        DDX_Control(pDX, IDC_TABS, tabs);
        DDX_Control(pDX, IDC_OWNERDRAWN, drawn);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        tabs.InsertItem(0, "One");
        tabs.InsertItem(1, "Two");
        return TRUE;
    }

private:
    void OnPress() { log.push_back("press"); }
    LRESULT OnApp(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    BOOL OnClickNotify(UINT id, NMHDR*, LRESULT* result)
    {
        log.push_back("click " + std::to_string(id));
        *result = 7;
        return TRUE;
    }
    // Observed; the dialog's own handling still sets the caption.
    LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        log.push_back(std::string("caption ") + reinterpret_cast<const char*>(lParam));
        return Default();
    }
    void OnTextChange() { log.push_back("text changed"); }
    void OnOtherChange() { log.push_back("other changed"); }
};

class ClassLibWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(IDD_EXCHANGE)); }
    ExchangeDialog dialog;
};

TEST_F(ClassLibWindow, MessageMapsRouteCommandsNotificationsAndMessages)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PRESS, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PRESS)));
    EXPECT_EQ(42, SendMessageA(dialog, WM_APP, 21, 0));

    NMHDR click = {dialog.GetDlgItem(IDC_TEXT), IDC_TEXT, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(7, SendMessageA(dialog, WM_NOTIFY, IDC_TEXT, reinterpret_cast<LPARAM>(&click)));
    NMHDR outside = {dialog.GetDlgItem(IDOK), IDOK, static_cast<UINT>(NM_CLICK)};
    SendMessageA(dialog, WM_NOTIFY, IDOK, reinterpret_cast<LPARAM>(&outside));
    EXPECT_EQ((std::vector<std::string>{"press", "click 12"}), dialog.log);

    // The tab control answers its own selection change.
    dialog.tabs.SendMessage(TCM_SETCURFOCUS, 1);
    EXPECT_EQ(std::vector<std::string>{"selchange 1"}, dialog.tabs.log);
    EXPECT_TRUE(dialog.log.size() == 2);
}

// A refused number is reported once, takes the focus and keeps its value;
// the exchange stops there, so the controls after it keep their members. A
// stored check value other than 0, 1 or 2 shows unchecked and becomes 0.
TEST_F(ClassLibWindow, DataExchangeRefusesBadNumbersAndNormalisesChecks)
{
    dialog.check = 5;
    dialog.number = 30;
    dialog.text = "first";
    EXPECT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(0, dialog.check);
    EXPECT_EQ(BST_UNCHECKED, SendDlgItemMessageA(dialog, IDC_CHECK, BM_GETCHECK, 0, 0));
    EXPECT_EQ("30", ControlText(dialog, IDC_NUMBER));

    const struct {
        const char* typed;
        bool accepted;
        UINT stored;
    } rows[] = {{"", false, 30}, {"4294967296", false, 30}, {"17", true, 17}};
    for (const auto& row : rows) {
        SetDlgItemTextA(dialog, IDC_NUMBER, row.typed);
        SetDlgItemTextA(dialog, IDC_TEXT, row.typed);
        SendDlgItemMessageA(dialog, IDC_CHECK, BM_SETCHECK, BST_CHECKED, 0);
        dialog.number = 30;
        ModalScript script({{s_app.m_pszAppName.operator const char*(), Press(IDOK)}});
        BOOL accepted = TRUE;
        script.Run([&] { accepted = dialog.UpdateData(TRUE); });
        EXPECT_EQ(row.accepted, accepted != FALSE) << "'" << row.typed << "'";
        EXPECT_EQ(row.stored, dialog.number) << "'" << row.typed << "'";
        EXPECT_EQ(1, dialog.check) << "'" << row.typed << "'";
        EXPECT_EQ(row.accepted ? row.typed : "first", std::string(dialog.text))
            << "'" << row.typed << "'";
        if (row.accepted) {
            EXPECT_TRUE(script.Seen().empty());
        } else {
            EXPECT_EQ(std::vector<std::string>{std::string(s_app.m_pszAppName)
                                               + "|Enter a positive integer."},
                      script.Seen()) << "'" << row.typed << "'";
            EXPECT_EQ(dialog.GetDlgItem(IDC_NUMBER), GetFocus()) << "'" << row.typed << "'";
        }
    }
}

// Controls bound by data exchange answer through their own maps first; what
// they leave, and what Default() hands on, reaches their own procedure.
// Their notifications and owner-drawing reach them before their parent, and
// command rows match the notification code.
TEST_F(ClassLibWindow, ControlsAnswerThroughTheirOwnMapsAndReflection)
{
    HWND edit = dialog.GetDlgItem(IDC_TEXT);
    ASSERT_EQ(edit, dialog.edit.m_hWnd);
    SetWindowTextA(edit, "");
    dialog.edit.log.clear();
    for (char c : std::string("axb"))
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ("ab", ControlText(dialog, IDC_TEXT));
    EXPECT_EQ((std::vector<std::string>{"changed a", "changed ab"}), dialog.edit.log);

    // The edit's change is its own; the other edit's reaches the row of its
    // code alone (it also sends EN_UPDATE).
    SetDlgItemTextA(dialog, IDC_OTHER, "z");
    EXPECT_EQ(std::vector<std::string>{"other changed"}, dialog.log);

    // The dialog's own handling runs behind its observing row.
    dialog.SetWindowText("Renamed");
    EXPECT_EQ("Renamed", std::string(dialog.GetWindowText()));
    EXPECT_EQ((std::vector<std::string>{"other changed", "caption Renamed"}), dialog.log);

    dialog.ShowWindow(SW_SHOWNA);
    RedrawWindow(dialog.drawn, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(dialog.drawn.log.empty());
    EXPECT_EQ("draw " + std::to_string(IDC_OWNERDRAWN), dialog.drawn.log.back());
    MEASUREITEMSTRUCT measure = {ODT_BUTTON, IDC_OWNERDRAWN, 0, 0, 5, 0};
    EXPECT_EQ(TRUE, SendMessageA(dialog, WM_MEASUREITEM, IDC_OWNERDRAWN,
                                 reinterpret_cast<LPARAM>(&measure)));
    EXPECT_EQ(23u, measure.itemHeight);
    // A menu's item is the dialog's own business.
    MEASUREITEMSTRUCT menu = {ODT_MENU, IDC_OWNERDRAWN, 0, 0, 5, 0};
    SendMessageA(dialog, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menu));
    EXPECT_EQ(5u, menu.itemHeight);

    // The objects let go as their windows go.
    dialog.DestroyWindow();
    EXPECT_EQ(nullptr, dialog.edit.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandle(edit));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// Attaching lets go of the window attached before; an object destroyed
// before its window hands the window back its own procedure.
TEST(ClassLibWindowObjects, AttachAndSubclassLetGoOfTheWindowBefore)
{
    auto makeEdit = [] {
        return CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                               nullptr);
    };
    HWND first = makeEdit(), second = makeEdit();
    const LONG_PTR ownProcedure = GetWindowLongPtrA(first, GWLP_WNDPROC);

    CWnd plain;
    plain.Attach(first);
    plain.Attach(second);
    EXPECT_EQ(nullptr, CWnd::FromHandle(first));
    EXPECT_EQ(&plain, CWnd::FromHandle(second));
    plain.Detach();
    EXPECT_EQ(nullptr, CWnd::FromHandle(second));

    {
        OwnEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(first));
        EXPECT_NE(ownProcedure, GetWindowLongPtrA(first, GWLP_WNDPROC));
        ASSERT_TRUE(edit.SubclassWindow(second));
        EXPECT_EQ(ownProcedure, GetWindowLongPtrA(first, GWLP_WNDPROC));
        EXPECT_EQ(nullptr, CWnd::FromHandle(first));
        SendMessageA(second, WM_CHAR, 'x', 1);
        SendMessageA(second, WM_CHAR, 'y', 1);
        EXPECT_EQ("y", std::string(edit.GetWindowText()));
    }
    EXPECT_EQ(nullptr, CWnd::FromHandle(second));
    EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), GetWindowLongPtrA(second, GWLP_WNDPROC));
    SendMessageA(second, WM_CHAR, 'x', 1);
    char text[8] = {};
    GetWindowTextA(second, text, sizeof text);
    EXPECT_STREQ("yx", text);
    DestroyWindow(first);
    DestroyWindow(second);
}

class EndsAtOnce : public CDialog {
public:
    EndsAtOnce() : CDialog(IDD_ENDS_AT_ONCE) {}
    bool shown = false;

protected:
    BOOL OnInitDialog() override
    {
        EndDialog(3);
        return TRUE;
    }
};

// The modal loop disables the owner while it runs, ends on EndDialog with
// its result, and gives Escape and Enter to the dialog.
TEST(ClassLibModal, RunsUntilEndDialogWithTheOwnerDisabled)
{
    HWND owner = CreateWindowExA(0, "STATIC", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    CWnd ownerWnd;
    ownerWnd.Attach(owner);

    const struct {
        const char* what;
        std::function<void(HWND)> answer;
        INT_PTR result;
    } rows[] = {
        {"Cancel button", Press(IDCANCEL), IDCANCEL},
        {"OK button", Press(IDOK), IDOK},
        {"Escape in the edit",
         [](HWND dlg) {
             SetFocus(GetDlgItem(dlg, IDC_TEXT));
             PostMessageA(GetDlgItem(dlg, IDC_TEXT), WM_KEYDOWN, VK_ESCAPE, 0);
         },
         IDCANCEL},
        {"Enter in the edit",
         [](HWND dlg) {
             SetFocus(GetDlgItem(dlg, IDC_TEXT));
             PostMessageA(GetDlgItem(dlg, IDC_TEXT), WM_KEYDOWN, VK_RETURN, 0);
         },
         IDOK},
    };
    for (const auto& row : rows) {
        ExchangeDialog dialog(&ownerWnd);
        BOOL ownerEnabled = TRUE;
        ModalScript script({{"Exchange", [&](HWND dlg) {
                                 ownerEnabled = IsWindowEnabled(owner);
                                 row.answer(dlg);
                             }}});
        INT_PTR result = 0;
        script.Run([&] { result = dialog.DoModal(); });
        EXPECT_TRUE(script.Done()) << row.what;
        EXPECT_EQ(row.result, result) << row.what;
        EXPECT_FALSE(ownerEnabled) << row.what;
        EXPECT_TRUE(IsWindowEnabled(owner)) << row.what;
        EXPECT_EQ(nullptr, dialog.m_hWnd) << row.what;
    }

    EndsAtOnce ends;
    ModalScript none({});
    INT_PTR result = 0;
    none.Run([&] { result = ends.DoModal(); });
    EXPECT_EQ(3, result);
    EXPECT_TRUE(none.Seen().empty());
    ownerWnd.Detach();
    DestroyWindow(owner);
}

TEST(ClassLibToolBar, ButtonsAndSeparatorsFromTheResource)
{
    HWND parent = CreateWindowExA(0, "STATIC", "Parent", WS_POPUP, 0, 0, 300, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    CWnd parentWnd;
    parentWnd.Attach(parent);
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parentWnd, WS_VISIBLE | TBSTYLE_FLAT, 0xE800));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR));
    EXPECT_TRUE(bar.SetButtonText(2, "Second"));
    ASSERT_EQ(5, bar.SendMessage(TB_BUTTONCOUNT));
    const int commands[] = {200, 0, 201, 0, 202};
    const bool separators[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        TBBUTTON button = {};
        bar.SendMessage(TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(separators[i], (button.fsStyle & BTNS_SEP) != 0) << "item " << i;
        if (!separators[i]) {
            EXPECT_EQ(commands[i], button.idCommand) << "item " << i;
        }
    }
    char text[32] = {};
    bar.SendMessage(TB_GETBUTTONTEXTA, 201, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("Second", text);
    EXPECT_FALSE(bar.LoadToolBar(IDD_EXCHANGE));
    bar.DestroyWindow();
    parentWnd.Detach();
    DestroyWindow(parent);
}

TEST(ClassLibCommonDialogs, FileDialogGivesTheChosenPathColourDialogItsColour)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string chosen = std::string(temp) + "chosen.mpj";
    {
        CFileDialog save(FALSE, nullptr, nullptr, 0, "Marivant Project (*.mpj)|*.mpj||");
        save.m_ofn.lpstrTitle = "Save Project";
        ModalScript script({{"Save Project", ChooseFile(chosen)}});
        INT_PTR result = 0;
        script.Run([&] { result = save.DoModal(); });
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(IDOK, result);
        EXPECT_STREQ(chosen.c_str(), save.GetPathName());
    }
    {
        CFileDialog open(TRUE, nullptr, nullptr, 0, "Marivant Project (*.mpj)|*.mpj||");
        open.m_ofn.lpstrTitle = "Load Project";
        ModalScript script({{"Load Project", Press(IDCANCEL)}});
        INT_PTR result = 0;
        script.Run([&] { result = open.DoModal(); });
        EXPECT_TRUE(script.Done()) << "the dialog was shown and cancelled";
        EXPECT_EQ(IDCANCEL, result);
    }
    CColorDialog colour(RGB(10, 20, 30));
    ModalScript script({{"Color", Press(IDOK)}});
    INT_PTR result = 0;
    script.Run([&] { result = colour.DoModal(); });
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(IDOK, result) << (script.Seen().empty() ? "" : script.Seen()[0]);
    EXPECT_EQ(RGB(10, 20, 30), colour.GetColor());
}

// A custom colour added in one colour dialog is offered by the next one.
TEST(ClassLibCommonDialogs, ColourDialogsKeepTheirCustomColours)
{
    const int kAddToCustomColours = 712;
    {
        CColorDialog first(RGB(1, 2, 3), CC_FULLOPEN);
        ModalScript script({{"Color", [](HWND dialog) {
                                 SendMessageA(dialog, WM_COMMAND, kAddToCustomColours, 0);
                                 PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                             }}});
        script.Run([&] { first.DoModal(); });
        EXPECT_TRUE(script.Done());
    }
    CColorDialog second(RGB(200, 200, 200));
    EXPECT_EQ(RGB(1, 2, 3), second.m_cc.lpCustColors[0]);
    EXPECT_EQ(RGB(255, 255, 255), second.m_cc.lpCustColors[1]);
}

// The matches of a pattern one after the other, with their folder, size and
// kind; a pattern that matches nothing finds nothing.
TEST(ClassLibFileFind, FindsEveryMatchWithItsPath)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // A folder of this run's own: nothing left from another run is found.
    const std::string folder =
        std::string(temp) + "classlib-find-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    CreateDirectoryA((folder + "\\sub.png").c_str(), nullptr);
    const std::pair<const char*, std::string> files[] = {
        {"a.png", "12345"}, {"b.PNG", ""}, {"c.bmp", "xy"}};
    for (const auto& [name, content] : files) {
        FILE* file = fopen((folder + "\\" + name).c_str(), "wb");
        ASSERT_NE(nullptr, file);
        fwrite(content.data(), 1, content.size(), file);
        fclose(file);
    }

    std::set<std::string> found;
    CFileFind finder;
    for (BOOL more = finder.FindFile((folder + "\\*.png").c_str()); more;) {
        more = finder.FindNextFile();
        found.insert(std::string(finder.GetFilePath()) + (finder.IsDirectory() ? " dir " : " ")
                     + std::to_string(finder.GetLength()));
        EXPECT_EQ(std::string(finder.GetFilePath()),
                  folder + "\\" + std::string(finder.GetFileName()));
    }
    EXPECT_EQ((std::set<std::string>{folder + "\\a.png 5", folder + "\\b.PNG 0",
                                     folder + "\\sub.png dir 0"}),
              found);

    int dots = 0, entries = 0;
    for (BOOL more = finder.FindFile((folder + "\\*.*").c_str()); more; ++entries) {
        more = finder.FindNextFile();
        dots += finder.IsDots();
    }
    EXPECT_EQ(2, dots);
    EXPECT_EQ(6, entries);

    EXPECT_FALSE(finder.FindFile((folder + "\\*.gif").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    finder.Close();

    for (const auto& file : files)
        DeleteFileA((folder + "\\" + file.first).c_str());
    RemoveDirectoryA((folder + "\\sub.png").c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace
