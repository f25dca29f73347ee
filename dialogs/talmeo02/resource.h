#pragma once

// Menu commands, also given by the accelerators F5 and F6.
#define IDM_EXIT 101
#define IDM_OPEN 102
#define IDM_CLOSE 103

// Controls of the name dialog. Its clear button carries IDCANCEL, so Esc and the close box
// clear the name instead of ending the dialog.
#define IDC_NAME 1001
#define IDC_DISMISS 1002
