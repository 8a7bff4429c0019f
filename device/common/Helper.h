// Utility functions of the device programs for jobs that talk to Windows CE
// directly: placing files, blocking memory-card autorun, holding the CAB
// installer, taking a hardware key from the shell, finding processes by
// name, finding user notifications, starting a program, one registry value, rebooting as the OS
// version allows, and the main window class and About dialog every GUI
// program shares. None keeps state between calls except the autorun hold.
// They report only through their results; none shows a message.
#ifndef HELPER_H
#define HELPER_H

#include <ce/ce.h>

// Creates the destination's folder chain, clears the destination's
// attributes, deletes it and copies the source over it. The source is
// checked first, so that a missing source does not cost the destination.
// Non-zero on success.
BOOL CopyFileIntoPlace(const WCHAR *source, const WCHAR *destination);

// Non-zero: places the stub "Autorun.exe" of the program's folder over the
// three autorun handlers and holds them (loaded and opened without sharing)
// so that nothing can replace or delete them; paths already held stay held.
// 0: releases the hold; the stubs stay in place.
void BlockAutorun(INT32 on);

// Holds the device's CAB installer busy with "instgate.cab" of the program's
// folder until `stop` is set, an event of the caller's own that no other
// program can set. Every installer that runs is ended before ours starts,
// and again at once whenever the one held ends, so that none keeps the
// installer's turn. Then sets MV_FAKESETUP_EVENT, destroys the installer's
// "@" dialog and ends the installer. Blocks its thread meanwhile. Non-zero
// when the installer held at the end could be ended.
BOOL RunInstallBlocker(HANDLE stop);

// Fills the record (zeroed, size 276) with the OS version; always 1.
BOOL GetOsVersion(OSVERSIONINFO *info);

// Frees the key from the shell's hot-key registration and registers it as a
// key-up hot key of the window (id = the key code).
void TakeHardwareKey(UINT virtualKey, HWND window);

// The first running process whose executable name equals `exeName`, case
// ignored: opened with access 0 (wait and end) or 0; its id or 0.
HANDLE OpenProcessByName(const WCHAR *exeName);
DWORD FindProcessIdByName(const WCHAR *exeName);
// Ends every running process of that executable name (exit code 0), waiting
// up to waitMs for each to be gone; how many were ended.
int EndProcessesByName(const WCHAR *exeName, DWORD waitMs);

// The first user notification registered for `application` (its event
// name, case ignored) in *found, nullptr when there is none. FALSE when the
// system's notifications cannot be listed.
BOOL FindUserNotification(const WCHAR *application, HANDLE *found);

// Opens the program through the shell with the parameters and show command;
// the process handle is closed at once and a failure is not reported.
void StartProgram(const WCHAR *path, const WCHAR *parameters, int show);

// One REG_DWORD value; results are registry error codes (0 = success).
LONG SetRegistryDword(HKEY root, const WCHAR *subkey, const WCHAR *valueName, DWORD value);
LONG GetRegistryValue(HKEY root, const WCHAR *subkey, const WCHAR *valueName, BYTE out[4]);

// Reboots the way the OS version allows: the shell's ExitWindowsEx from 5.0,
// SetSystemPowerState from 4.20, the HAL reboot below.
void RebootByOsVersion();

// The calling program's main window procedure. Every program that calls
// RegisterMainWindowClass defines this and returns its own procedure.
WNDPROC MainWindowProcedure();

// Registers the main window class: CS_HREDRAW | CS_VREDRAW, the program's
// MainWindowProcedure(), icon 101 of `instance`, no cursor, white background,
// no menu. The class atom, 0 on failure.
ATOM RegisterMainWindowClass(HINSTANCE instance, const WCHAR *className);

// Procedure of each program's About dialog (resource 103): a full-screen
// dialog with a done button, ended by IDOK.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
