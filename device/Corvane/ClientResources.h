// Resource ids of the lockdown client. Plain defines: the resource compiler
// reads this file too.
#ifndef CLIENT_RESOURCES_H
#define CLIENT_RESOURCES_H

#define IDS_APP_TITLE       1
#define IDS_WINDOW_CLASS    3
#define IDS_STARTING        4     // painted by the backdrop
#define IDS_ADMIN_LOGIN     306
#define IDS_LOGON_OK        309
#define IDS_LOGON_CANCEL    310

#define IDI_CLIENT          101
#define IDD_ABOUT           103
#define IDD_ADMINLOGON      104
#define IDD_BACKDROP        107
#define IDD_INSTALLPROMPT   123

// Controls of the logon dialog: the ten digits are 1003 ("0") to 1012 ("9").
#define IDC_DIGIT_0         1003
#define IDC_DIGIT_9         1012
#define IDC_LOGON_LABEL     1014
#define IDC_LOGON_HIDDEN    1015
#define IDC_LOGON_CODE      1020

#define IDM_ABOUT           40003

#endif
