// Which top-level windows the task manager lists.
#ifndef TASK_LIST_FILTER_H
#define TASK_LIST_FILTER_H

#include <text16.h>

struct TopWindowFacts {
    bool Visible;
    bool HasOwner;
    const wchar16* Title;
    const wchar16* ClassName;
    const wchar16* ProcessPath;    // full path of the window's program
    bool IsConfiguredApp;           // that path is one of the allowed programs
};

// Visible, unowned, titled windows of allowed programs, less the desktop
// itself, the shell and the hidden "@" and phone windows.
bool IsListedTask(const TopWindowFacts& w);

#endif
