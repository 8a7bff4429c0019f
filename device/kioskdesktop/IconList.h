// The icon list that fills the desktop between the title strip and the
// bar: one icon per shown application, then the "Toolbox" and "Unlock"
// items when the settings ask for them.
#ifndef ICON_LIST_H
#define ICON_LIST_H

#include <windows.h>
#include <commctrl.h>

extern HIMAGELIST g_hIconImages;
extern int g_AppCount;

// Creates the list the first time; every call recolours and refills it.
HWND CreateIconList(HWND parent);
int FillIconList(HWND list);
void SubclassIconList(HWND list, bool on);
// Puts the list's own procedure back and destroys the list with its images.
void DestroyIconList();

bool IsToolboxOnMainScreen();
bool IsUnlockIconShown();

// Answers of the main window to the list's notifications.
void GetItemDispInfo(NMLVDISPINFOW *info);
void ReleaseIconItem(const NMLISTVIEW *deleted);
LRESULT ColourIconList(NMLVCUSTOMDRAW *draw);
void OnIconTap(HWND list, int item);

#endif
