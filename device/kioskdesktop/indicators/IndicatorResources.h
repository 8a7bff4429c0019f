// Resource ids of the indicator bar and the desktop dialogs. Plain defines:
// the resource compiler and the host-built core both read this file. The
// desktop's own header holds icons 101 (also the task manager indicator) and
// 124, dialog 103, strings 1 and 3; nothing here reuses those ids.
#ifndef INDICATOR_RESOURCES_H
#define INDICATOR_RESOURCES_H

// Indicator icons, drawn at g_BarHeight x g_BarHeight.
#define IDI_TASKMANAGER         101   // the desktop's program icon
#define IDI_BATTERY_EXTERNAL    110
#define IDI_BATTERY_FULL        111   // 76-100 %
#define IDI_BATTERY_HIGH        112   // 51-75 %
#define IDI_BATTERY_MEDIUM      113   // 26-50 %
#define IDI_BATTERY_LOW         114   // 1-25 %
#define IDI_TOOLBOX             122
#define IDI_WIFI_0              125   // weakest signal; 126..130 follow
#define IDI_WIFI_5              130   // strongest
#define IDI_WIFI_NONE           131

// Dialogs: a portrait and a landscape template where both exist.
#define IDD_VOLUME_LANDSCAPE    101
#define IDD_VOLUME_PORTRAIT     102
#define IDD_TASKMANAGER         108
#define IDD_BATTERY_PORTRAIT    111
#define IDD_BATTERY_LANDSCAPE   112
#define IDD_TOOLBOX_PORTRAIT    113
#define IDD_TOOLBOX_LANDSCAPE   114
#define IDD_NETWORK_PORTRAIT    115
#define IDD_NETWORK_LANDSCAPE   116

// Controls.
#define IDC_VOLUME_TRACKBAR     1000
#define IDC_SWITCHTO            1004
#define IDC_TASKLIST            1006
#define IDC_ENDTASK             1007
#define IDC_BATTERY_CHEMISTRY   1008
#define IDC_BATTERY_PERCENT     1009
#define IDC_BATTERY_PROGRESS    1010
#define IDC_TOOLBOX_FIRST       1011  // ten buttons, 1014 skipped
#define IDC_TOOLBOX_LAST        1021
#define IDC_NETWORK_ADDRESS     1023

// The battery dialog's refresh timer.
#define IDT_BATTERY             6000

#endif
