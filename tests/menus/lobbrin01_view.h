// lobbrin01's commands and its icon in the notification area, as its tests and the gallery use
// them.
#pragma once

#include <windows.h>

namespace lobbrin01_view {

constexpr int kToTray = 101;
constexpr int kExit = 102;
constexpr int kFromTray = 103;
// The icon's id, and the message its mouse events come back in.
constexpr int kTrayIcon = 300;
constexpr UINT kTrayCallback = WM_APP + 1;

}  // namespace lobbrin01_view
