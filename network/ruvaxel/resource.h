// Control ids of the dialog "MYDLG", shared by ruvaxel.rc and ruvaxel.cpp.
#pragma once

#define IDC_SERVER      1001  // host name or dotted address of the time server
#define IDC_SERVERPORT  1002  // UDP port of the server
#define IDC_LOCALPORT   1003  // local UDP port to receive the reply on
#define IDC_CLOCK       1004  // the computer's local time
