// Resource and command ids of the studio. Templates, menu, toolbar and icon
// keep the numbers that the studio's resources have always had; command ids
// double as the ids of their tool tip strings.
#pragma once

// Icon, menu, toolbar.
#define IDI_STUDIO 101
#define IDR_MAINMENU 141
#define IDR_MAINTOOLBAR 150

// Dialog templates.
#define IDD_ABOUTBOX 130
#define IDD_GENERAL 146
#define IDD_ADMINISTRATOR 147
#define IDD_MISC 149
#define IDD_QUICKHELP 173
#define IDD_TOOLBOX 176
#define IDD_CABINSTALL 180
#define IDD_ASSIGN_SHORTCUTS 181
#define IDD_MAIN 225
#define IDD_PHONE 226
#define IDD_KEYPAD 227

// Commands of the menu and the toolbar.
#define ID_BUILD_PROJECT 1003
#define ID_INSTALL_CAB 1004
#define ID_VIEW_OUTPUT_FOLDER 1017
#define ID_ABOUT 1019
#define ID_OPEN_PROJECT 1043
#define ID_SAVE_PROJECT 1044
#define ID_NEW_PROJECT 1047
#define ID_CREATE_PREFLOW 32787
#define ID_QUICK_HELP 32788
#define ID_SAVE_PROJECT_AS 32790
#define ID_MERGE_CABS 32792
#define ID_REMOTE_MANAGER 32794
#define ID_HELP 57670

// The address that Help opens in the browser.
#define IDS_HELP_ADDRESS 200

// Main window and About box.
#define IDC_PAGE_TABS 1111
#define IDC_VERSION 1050
#define IDC_APP_ICON 1153

// Keypad page and its shortcut dialog.
#define IDC_DISABLE_KEYPAD 1036
#define IDC_CUSTOM_KEYS 1143
#define IDC_ADD_CUSTOM_KEY 1144
#define IDC_REMOVE_CUSTOM_KEY 1146
#define IDC_STANDARD_KEYS 1147
#define IDC_SHORTCUTS 1169
#define IDC_ADD_SHORTCUT 1170
#define IDC_REMOVE_SHORTCUT 1172
#define IDC_SHORTCUT_KEY_CODE 1151
#define IDC_SHORTCUT_ACTION 1172

// Phone page.
#define IDC_PHONE_SUPPORT 1099
#define IDC_CALL_BUTTON 1113
#define IDC_HANGUP_BUTTON 1114
#define IDC_SIGNAL_STRENGTH 1106

// Toolbox page.
#define IDC_VOLUME_CONTROL 1142
#define IDC_ALIGN_SCREEN 1143
#define IDC_NETWORK_INFORMATION 1144
#define IDC_TOOLBOX_ICON 1145

// Administrator page.
#define IDC_CLEAR_CODE 1015
#define IDC_ADMIN_CODE 1016
#define IDC_PRIVACY 1109
#define IDC_BEEP_ON_TAP 1123
#define IDC_SHOW_PRESSED_STATE 1141
#define IDC_SHOW_UNLOCK_ICON 1162

// Misc Settings page.
#define IDC_SHOW_TASKBAR 1037
#define IDC_DISABLE_ACTIVESYNC 1042
#define IDC_ENABLE_TASKBAR 1074
#define IDC_DISABLE_AUTORUN 1093
#define IDC_ENABLE_LOGGING 1096
#define IDC_DISABLE_INSTALLATION 1115
#define IDC_TASKBAR_GROUP 1116
#define IDC_STARTUP_DELAY 1151
#define IDC_ASK_TO_LAUNCH 1166

// Quick Help and the CAB-installation notice.
#define IDC_QUICKHELP_HIDE 1110
#define IDC_QUICKHELP_TEXT 1129
#define IDC_CABNOTICE_TEXT 1167
#define IDC_CABNOTICE_HIDE 1168
