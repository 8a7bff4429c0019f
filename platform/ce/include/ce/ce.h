// The device's Win32: include this instead of <windows.h> in device code.
// It brings the desktop declarations, the device-only calls and constants,
// and the mapping of calls whose meaning differs (<ce/mapped.h>). Device
// programs link coredll and aygshell, the stand-ins of the device's DLLs.
#ifndef CE_CE_H
#define CE_CE_H

#include <windows.h>
#include <tlhelp32.h>

#include <ce/kernel.h>
#include <ce/msgqueue.h>
#include <ce/ndisuio.h>
#include <ce/notify.h>
#include <ce/power.h>
#include <ce/shell.h>
#include <ce/mapped.h>

#endif
