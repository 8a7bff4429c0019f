// The studio's main window: menu, toolbar with tool tips, the six settings
// pages behind their tabs, and the commands. The project commands are in
// ProjectCommands.cpp, the build commands in BuildCommands.cpp, the
// pre-update module in PreflowCommand.cpp.
#pragma once

#include "FirstTimeUserDlg.h"
#include "ProjectSettings.h"
#include "RNTabCtrl.h"
#include "ToolBar24.h"

#include <classlib/ClassLib.h>

#include <string>

class CWendriftDlg : public CDialog {
public:
    explicit CWendriftDlg(CWnd* parent = nullptr);
    ~CWendriftDlg() override;

    // "Marivant Studio", with " : " and the path when there is one.
    void UpdateTitle(const char* path);
    // Stores the pages and writes the project to its file, asking for a
    // name when it has none. 0 when written or when the file dialog was
    // cancelled (the path then stays empty), -1 when a page refused its
    // data, the file is read-only or the write failed (each reported).
    int SaveProject();
    // The question about unsaved changes. 0 when the command that asks must
    // stop: a page refused its data, or the user chose to save and nothing
    // was saved (a read-only file, a cancelled file dialog, a failed write);
    // else 1.
    int PromptSaveChanges();
    // Opens a project file into the pages: at start-up for the command
    // line, and for Open.
    void OpenProjectPath(const char* path);
    void ShowQuickHelp();
    // Saves the project and makes results\<project name>.cab with the
    // templates and batch file beside the studio, and appinstall.ini. 0 when
    // the CAB was made; -1 when the build stopped (the reason shown, except
    // a cancelled file dialog and a batch file that cannot be started).
    int BuildProject();
    // Copies the custom icons into the emptied "customicons" folder and
    // fills the INF text's two icon placeholders. False, with the reason
    // shown, when an icon cannot be copied or two icon files share a name.
    bool PrepareCustomIcons(std::string& infText);

    CRNTabCtrl& GetTabCtrl() { return m_tabCtrl; }
    const MessageMap* GetMessageMap() const override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter: the main window has no default command.
    void OnOK() override;
    // Exit, Escape and closing the window.
    void OnCancel() override;

private:
    void CreateToolBar();
    void OnNewProject();
    void OnOpenProject();
    void OnSaveProject();
    void OnSaveProjectAs();
    void OnHelp();
    void OnQuickHelp();
    void OnAbout();
    void OnRemoteManager();
    void OnBuildProject();
    void OnViewOutputFolder();
    void OnInstallCab();
    void OnCreatePreflowModule();
    void OnMergeCabs();
    void OnActivate(UINT state, HWND other, BOOL minimized);
    LRESULT OnShowQuickHelp(WPARAM, LPARAM);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    // Writes g_Project, as the pages were last stored, to the path, which
    // becomes the project's file. False, reported, when the file is
    // read-only or the write failed.
    bool SaveStoredProject(CString path);
    // The pages as they are now count as saved: after a load into them.
    void RememberPagesAsSaved();

    CFirstTimeUserDlg m_dlgQuickHelp;
    CToolBar24 m_wndToolBar;
    CString m_strProjectPath;
    HICON m_hIcon;
    CRNTabCtrl m_tabCtrl;
    // The project as its file holds it (or as New made it): the save
    // question compares what the pages show with this.
    CProjectSettings m_savedProject;
    bool m_comReady = false;
};
