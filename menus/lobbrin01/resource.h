// Menu command ids of lobbrin01, and the id of its notification-area icon.
#pragma once

#define IDM_TO_TRAY 101
#define IDM_EXIT 102
#define IDM_FROM_TRAY 103

#define ID_TRAY_ICON 300
