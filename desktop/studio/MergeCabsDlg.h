// "Merge Multiple Cabs": an ordered list of CABs joined into one chained
// CAB by the merge template and batch file beside the studio; the list and
// the output path are kept in "multicab.cfg" between runs.
#pragma once

#include <classlib/ClassLib.h>
#include <classlib/ListControls.h>

#include <string>
#include <vector>

class CMergeCabsDlg : public CDialog {
public:
    explicit CMergeCabsDlg(CWnd* parent = nullptr);
    ~CMergeCabsDlg() override;
    const MessageMap* GetMessageMap() const override;

    // Appends the path and widens the list's scroll extent to its text.
    void UpdateHorizontalExtent(const char* path);
    void SaveMultiCabConfig();
    void LoadMultiCabConfig();
    // 0 when the merged CAB was made and moved to the output path; -1 when
    // the merge stopped (the reason shown, except a batch file that cannot
    // be started).
    int MergeCabs();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    void OnRemoveCab();
    void OnAddCab();
    void OnMerge();
    void OnBnClickedClose();
    void OnBrowseOutput();
    void OnMoveUp();
    void OnMoveDown();
    // Whether the list holds the file (an existing one), under this path in
    // any letter case or under another.
    bool IsListed(const char* path);
    // Moves the selected item one place; nothing at the list's end.
    void MoveSelection(int step);
    // The listed CABs copied afresh into the studio's "multicab" folder,
    // their file names in list order; false, with the reason shown, when
    // one is listed twice, two share a file name, one would be lost to the
    // merge or one cannot be copied.
    bool CopyCabsToMerge(const CString& folder, std::vector<std::string>* names);

    CListBox m_CabList;
    CString m_strOutputPath;
};
