// Control ids of pelkora02's two dialogs.
#pragma once

// The settings dialog "MYDLG".
#define IDC_SERVER 1001
#define IDC_USER 1002
#define IDC_PASSWORD 1003
#define IDC_PORT 1004
#define IDC_INTERVAL 1007
#define IDC_INTERVAL_SPIN 1008

// The main dialog "MAINDLG".
#define IDC_START 1005
#define IDC_OPTION 1006
#define IDC_STATUS 1010
#define IDC_STOP 1011
