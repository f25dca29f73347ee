// The notification area of the virtual desktop (without a taskbar, a small window at its top
// left): where a program's icon shows, and the mouse on that icon.
#pragma once

#include "wait.h"

namespace harness {

// The window of the notification area (the taskbar's class); NULL when none is shown.
HWND Taskbar();

// Where the notification area shows an icon: the bounding box, in screen coordinates, of what
// is drawn in the icon's own window. Empty when no icon is shown. One look at the screen: the
// area draws its icons again when it is uncovered or activated, blank for a moment, so that an
// icon that must be there is waited for (WaitFor(TrayIconShown)).
RECT TrayIconRect();
bool TrayIconShown();

// A mouse event on the icon, given to the icon's own window as the display would give it;
// `pointer` receives the point, the middle of the icon. (A real click also activates the
// notification area first, and Wine then takes the foreground back from the hidden window that
// shows the icon's menu.)
void MouseOnTrayIcon(UINT msg, POINT& pointer);

// A right click on the icon; returns the pop-up menu of the process `pid` that it opened, NULL
// if none did in time.
HWND OpenTrayIconMenu(DWORD pid, POINT& pointer);

}  // namespace harness
