// Answering the windows that a test's action opens (message boxes, dialogs,
// the file dialogs, any new top-level window), in order and by messages, from a thread timer
// that runs inside whatever modal loop is turning. What appeared is recorded
// for the test to compare with what it expected.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

struct ModalStep {
    std::string caption;                // the window's caption, exactly
    std::function<void(HWND)> answer;   // what to do with it
};

class ModalScript {
public:
    explicit ModalScript(std::vector<ModalStep> steps);
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Runs the action; every modal window it opens meets the next step.
    // A window that no step expects is recorded and cancelled.
    void Run(const std::function<void()>& action);

    // "caption|text" of every window that appeared, in order (the text of a
    // message box's message, empty for other windows).
    const std::vector<std::string>& Seen() const { return m_seen; }
    // Whether every step met a window with its caption.
    bool Done() const { return m_next == m_steps.size() && m_mismatches == 0; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    std::vector<ModalStep> m_steps;
    size_t m_next = 0;
    int m_mismatches = 0;
    std::set<HWND> m_known;
    std::vector<std::string> m_seen;
};

// Answers: a click on a button of the window (IDOK, IDYES, ...).
std::function<void(HWND)> Press(int id);
// Answers a file dialog: the file name typed, then its OK button.
std::function<void(HWND)> ChooseFile(const std::string& path);

// The text of a window's control, and a message box's message.
std::string ControlText(HWND dialog, int id);
std::string MessageBoxText(HWND box);

// Serves the messages queued for this thread now, as the class library's
// modal loop does, without waiting for more.
void ServePending();

// Serves this thread's messages as the class library's modal loop does
// (keyboard navigation included) until cond holds or ms pass: the waiting
// of tests whose windows live in their own process.
bool ServeUntil(const std::function<bool()>& cond, DWORD ms);
