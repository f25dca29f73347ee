#pragma once

// Menu commands.
#define IDM_EXIT 101
#define IDM_DIALOG 102

// Controls of the dialog "MYDLG".
#define IDC_MALE 1001
#define IDC_FEMALE 1002
#define IDC_JAPAN 1003
#define IDC_ABROAD 1004
#define IDC_OVER20 1005
#define IDC_REGION 1006
#define IDC_PET 1007
#define IDC_NUMBER 1008
#define IDC_SCROLL 1009
