#pragma once

#define IDD_EXCHANGE 100
#define IDD_ENDS_AT_ONCE 101
#define IDR_TEST_TOOLBAR 102
#define IDC_CHECK 10
#define IDC_NUMBER 11
#define IDC_TEXT 12
#define IDC_PRESS 13
#define IDC_TABS 14
#define IDC_OTHER 15
#define IDC_OWNERDRAWN 16
