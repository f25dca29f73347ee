// Menu commands and control ids of pelkora01.
#pragma once

// The menu "MYMENU".
#define IDM_EXIT 102
#define IDM_CHECK 103
#define IDM_SETTINGS 105

// The settings dialog "MYDLG".
#define IDC_SERVER 1001
#define IDC_USER 1002
#define IDC_PASSWORD 1003
#define IDC_PORT 1004
