// Desktop calls whose meaning differs on the device, mapped in one place.
//
// Device code calls these by their Win32 names, as on the device; after this
// header those names lead to coredll.dll's Ce* forms, which do what the
// device does:
// - SetForegroundWindow: a handle with its lowest bit set is the "activate"
//   form; the bit is cleared and the window activated.
// - FindWindow, GetClassName: dialogs are of class "Dialog" on the device,
//   "#32770" on the desktop; a lookup of "Dialog" finds both, and a dialog
//   reports "Dialog".
// - GetModuleFileName: a process id may stand in the module's place (on the
//   device a process id is its handle); paths come back without a drive
//   letter ("\Program Files\x.exe"), the form the settings file uses.
// - OpenProcess: access 0 opens a handle that can wait for and end the process.
// - ShellExecuteEx: the device starts a program with its own show state;
//   the show command is not passed (a program started with 0 still shows).
// - CreateProcess: the started program's command line is exactly the
//   parameters, with the quoted application name in front for the desktop
//   run-time; an application name without a folder is found in "\windows".
// - GetVersionEx: the simulated device's OS version.
// - SHGetSpecialFolderPath: the folder in the device's form ("\Program
//   Files", or its name on a device of another language); FALSE when the
//   folder does not exist and was not to be made. The path holds MAX_PATH.
// - SetWindowPos: a window sent to the bottom of the z-order stays there;
//   the desktop would activate it and so raise it again.
// - SetWindowsHookEx: the device's low-level keyboard hook id is 20.
// - RegisterHotKey: MOD_KEYUP (0x1000) asks for the key's release; WM_HOTKEY
//   then carries MOD_KEYUP in its modifiers.
// - SetThreadPriority, GetThreadPriority: the device's eight levels, 0 the highest.
// - keybd_event: KEYEVENTF_SILENT (0x4, no click) is the desktop's unicode flag.
// - CreateToolhelp32Snapshot: TH32CS_SNAPNOHEAPS is unknown to the desktop.
// - CreateFile, DeviceIoControl: "UIO1:" answers from the simulated device.
// - CloseHandle: closes the layer's own handles (message queues, "UIO1:") too.
// - SetWindowLongPtr(GWLP_WNDPROC), CallWindowProc: a window of another
//   process can be subclassed; the subclass procedure runs in the caller's
//   process for messages whose parameters are plain values (keys, mouse,
//   commands, hot keys, timers, WM_USER and above), see RemoteSubclass.cpp.
//   GetWindowLongPtr(GWLP_WNDPROC) of such a window gives the procedure
//   that a subclass made next hands back, so that it can be stored first.
#ifndef CE_MAPPED_H
#define CE_MAPPED_H

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#ifdef __cplusplus
extern "C" {
#endif

BOOL WINAPI CeSetForegroundWindow(HWND hwnd);
HWND WINAPI CeFindWindow(LPCWSTR className, LPCWSTR title);
int WINAPI CeGetClassName(HWND hwnd, LPWSTR name, int capacity);
DWORD WINAPI CeGetModuleFileName(HMODULE moduleOrProcessId, LPWSTR path, DWORD capacity);
HANDLE WINAPI CeOpenProcess(DWORD access, BOOL inherit, DWORD processId);
BOOL WINAPI CeCreateProcess(LPCWSTR application, LPWSTR parameters, LPSECURITY_ATTRIBUTES process,
                            LPSECURITY_ATTRIBUTES thread, BOOL inherit, DWORD flags,
                            LPVOID environment, LPCWSTR directory, LPSTARTUPINFOW startup,
                            LPPROCESS_INFORMATION info);
BOOL WINAPI CeShellExecuteEx(LPSHELLEXECUTEINFOW info);
BOOL WINAPI CeGetVersionEx(LPOSVERSIONINFOW info);
BOOL WINAPI CeSHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create);
BOOL WINAPI CeSetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
HHOOK WINAPI CeSetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL WINAPI CeRegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey);
BOOL WINAPI CeUnregisterHotKey(HWND hwnd, int id);
BOOL WINAPI CeSetThreadPriority(HANDLE thread, int priority);
int WINAPI CeGetThreadPriority(HANDLE thread);
void WINAPI CeKeybdEvent(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extra);
HANDLE WINAPI CeCreateToolhelp32Snapshot(DWORD flags, DWORD processId);
HANDLE WINAPI CeCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                           DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL WINAPI CeDeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out,
                              DWORD outSize, LPDWORD bytesReturned, LPOVERLAPPED overlapped);
BOOL WINAPI CeCloseHandle(HANDLE h);
LONG_PTR WINAPI CeSetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR WINAPI CeGetWindowLongPtr(HWND hwnd, int index);
LRESULT WINAPI CeCallWindowProc(WNDPROC previous, HWND hwnd, UINT msg, WPARAM wParam,
                                LPARAM lParam);

#ifdef __cplusplus
}
#endif

#ifndef CE_LAYER_IMPLEMENTATION
#undef SetForegroundWindow
#define SetForegroundWindow CeSetForegroundWindow
#undef FindWindow
#define FindWindow CeFindWindow
#undef GetClassName
#define GetClassName CeGetClassName
#undef GetModuleFileName
#define GetModuleFileName CeGetModuleFileName
#undef OpenProcess
#define OpenProcess CeOpenProcess
#undef CreateProcess
#define CreateProcess CeCreateProcess
#undef ShellExecuteEx
#define ShellExecuteEx CeShellExecuteEx
#undef GetVersionEx
#define GetVersionEx CeGetVersionEx
#undef SHGetSpecialFolderPath
#define SHGetSpecialFolderPath CeSHGetSpecialFolderPath
#undef SetWindowPos
#define SetWindowPos CeSetWindowPos
#undef SetWindowsHookEx
#define SetWindowsHookEx CeSetWindowsHookEx
#undef RegisterHotKey
#define RegisterHotKey CeRegisterHotKey
#undef UnregisterHotKey
#define UnregisterHotKey CeUnregisterHotKey
#undef SetThreadPriority
#define SetThreadPriority CeSetThreadPriority
#undef GetThreadPriority
#define GetThreadPriority CeGetThreadPriority
#undef keybd_event
#define keybd_event CeKeybdEvent
#undef CreateToolhelp32Snapshot
#define CreateToolhelp32Snapshot CeCreateToolhelp32Snapshot
#undef CreateFile
#define CreateFile CeCreateFile
#undef DeviceIoControl
#define DeviceIoControl CeDeviceIoControl
#undef CloseHandle
#define CloseHandle CeCloseHandle
#undef SetWindowLongPtr
#define SetWindowLongPtr CeSetWindowLongPtr
#undef GetWindowLongPtr
#define GetWindowLongPtr CeGetWindowLongPtr
#undef CallWindowProc
#define CallWindowProc CeCallWindowProc

#ifndef CSIDL_PROGRAM_FILES
#define CSIDL_PROGRAM_FILES 0x0026
#endif

// The device's values of the constants whose desktop values differ.
#undef WH_KEYBOARD_LL
#define WH_KEYBOARD_LL 20
#undef KEYEVENTF_SILENT
#define KEYEVENTF_SILENT 0x0004
#undef THREAD_PRIORITY_TIME_CRITICAL
#define THREAD_PRIORITY_TIME_CRITICAL 0
#undef THREAD_PRIORITY_HIGHEST
#define THREAD_PRIORITY_HIGHEST 1
#undef THREAD_PRIORITY_ABOVE_NORMAL
#define THREAD_PRIORITY_ABOVE_NORMAL 2
#undef THREAD_PRIORITY_NORMAL
#define THREAD_PRIORITY_NORMAL 3
#undef THREAD_PRIORITY_BELOW_NORMAL
#define THREAD_PRIORITY_BELOW_NORMAL 4
#undef THREAD_PRIORITY_LOWEST
#define THREAD_PRIORITY_LOWEST 5
#undef THREAD_PRIORITY_ABOVE_IDLE
#define THREAD_PRIORITY_ABOVE_IDLE 6
#undef THREAD_PRIORITY_IDLE
#define THREAD_PRIORITY_IDLE 7
#endif

#endif
