// The studio's main window in the test's own process: built on the real
// globals, templates and classes, driven by control messages.
#pragma once

#include "ModalScript.h"
#include "StudioGlobals.h"
#include "TestSupport.h"
#include "WendriftDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum PageIndex { kGeneral, kKeypad, kPhone, kToolbox, kAdministrator, kMisc };

class StudioWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window, with a project named on the command line.
    void OpenMainWindow(const std::string& commandLineProject = "");
    HWND Main() const { return m_main->m_hWnd; }
    HWND Page(PageIndex page) const { return m_main->GetTabCtrl().GetPage(page).m_hWnd; }
    void SelectTab(PageIndex page);
    bool Checked(PageIndex page, int id) const;
    void SetCheck(PageIndex page, int id, bool checked);
    bool Enabled(PageIndex page, int id) const;
    std::string Title() const;

    // The modal windows that the action opened ("caption|text" each), each
    // answered by its step; the test fails when a step met no window.
    std::vector<std::string> Answering(std::vector<ModalStep> steps,
                                       const std::function<void()>& action);
    // A menu command sent to the main window.
    std::vector<std::string> Command(UINT id, std::vector<ModalStep> steps = {});
    // Closing the main window from its title bar: the window turns it into
    // a posted Cancel, served here until the window has gone or, for a close
    // that the window refuses, until `refused` holds (at most 30 s).
    std::vector<std::string> Close(std::vector<ModalStep> steps = {},
                                   const std::function<bool()>& refused = nullptr);

    // A project file written from a record.
    void WriteProject(const std::string& path, CProjectSettings project);

    TempDir m_dir;
    std::unique_ptr<CWendriftDlg> m_main;
};

// An application entry with its name and path, nothing else set.
CAppObject MakeApp(const char* name, const char* path);

// A shop's kiosk: four applications (one with a title rule), its title,
// a background image, colours, status icons, enabled keys and shortcuts.
CProjectSettings SampleProject();

// The screen's rectangle as a PNG file of that name in the build's "screens"
// folder, for a person to look at.
void SaveScreenPng(const RECT& area, const std::string& name);

// The question about unsaved changes as ModalScript records it.
std::string SaveQuestion(const std::string& fileTitle);
// A message box with the executable's name as caption.
std::string Message(const std::string& text);
