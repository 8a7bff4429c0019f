#include "ModalScript.h"

#include <classlib/Window.h>

#include <dlgs.h>

namespace {

ModalScript* s_running;

struct Found {
    const std::set<HWND>* known;
    HWND window;
};

BOOL CALLBACK FindNewModal(HWND hwnd, LPARAM param)
{
    Found* found = reinterpret_cast<Found*>(param);
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && !found->known->count(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string WindowText(HWND hwnd)
{
    char text[1024] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

} // namespace

ModalScript::ModalScript(std::vector<ModalStep> steps) : m_steps(std::move(steps)) {}

void ModalScript::Run(const std::function<void()>& action)
{
    // Windows up before the action are not its answers.
    EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM known) {
        reinterpret_cast<std::set<HWND>*>(known)->insert(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&m_known));
    ModalScript* outer = s_running;
    s_running = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, OnTimer);
    action();
    KillTimer(nullptr, timer);
    s_running = outer;
}

void CALLBACK ModalScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_running)
        s_running->Look();
}

void ModalScript::Look()
{
    Found found = {&m_known, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindNewModal, reinterpret_cast<LPARAM>(&found));
    if (!found.window)
        return;
    HWND window = found.window;
    m_known.insert(window);
    const std::string caption = WindowText(window);
    m_seen.push_back(caption + "|" + MessageBoxText(window));
    if (m_next < m_steps.size() && m_steps[m_next].caption == caption) {
        m_steps[m_next++].answer(window);
        return;
    }
    ++m_mismatches;
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
}

std::function<void(HWND)> Press(int id)
{
    return [id](HWND window) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
}

std::function<void(HWND)> ChooseFile(const std::string& path)
{
    return [path](HWND dialog) {
        // The name box is a combo box in the explorer-style dialog, an edit
        // in the older one.
        HWND name = GetDlgItem(dialog, cmb13);
        if (!name)
            name = GetDlgItem(dialog, edt1);
        SetWindowTextA(name, path.c_str());
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
}

std::string ControlText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

std::string MessageBoxText(HWND box)
{
    // A message box shows its message in a static control of id 0xFFFF.
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? WindowText(text) : std::string();
}

void ServePending()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (PreTranslateThroughWindows(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool ServeUntil(const std::function<bool()>& cond, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        ServePending();
        if (cond())
            return true;
        if (GetTickCount() - start > ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
