// Pop-up menus of a program under test, and the real pointer that opens and chooses from them.
#pragma once

#include "harness.h"
#include "pointer.h"

namespace harness {

// The open pop-up menu (a #32768 window) of the process; NULL when none is open.
HWND OpenPopupMenu(DWORD pid);
// Waits for a pop-up menu of the process to open; NULL if none did in time.
HWND WaitForPopupMenu(DWORD pid, Duration timeout = kWait);
// Waits until no pop-up menu of the process is open.
bool WaitPopupMenuClosed(DWORD pid, Duration timeout = kWait);

// A real click, left or right button, at a screen point.
void ClickAt(POINT screen, bool left);

// Runs `attempt` until it reports success, three times at most. Under Wine the display's own
// pointer stays where it started and a late event of the display can pull the pointer back
// there, and a key pressed as a menu opens is now and then lost: an attempt spoilt that way is
// made again, while a program that gets it wrong fails every time.
bool Retried(const std::function<bool()>& attempt, int times = 3);

}  // namespace harness
