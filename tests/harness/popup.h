// Pop-up menus of a program under test, and the real pointer that opens and chooses from them.
#pragma once

#include "wait.h"

#include <windows.h>

namespace harness {

// The open pop-up menu (a #32768 window) of the process; NULL when none is open.
HWND OpenPopupMenu(DWORD pid);
// Waits for a pop-up menu of the process to open and for its thread to be tracking it, so a
// click that follows reaches the menu (a menu shows before it captures the mouse); NULL if none
// did in time.
HWND WaitForPopupMenu(DWORD pid, Duration timeout = kWait);
// Waits until no pop-up menu of the process is open.
bool WaitPopupMenuClosed(DWORD pid, Duration timeout = kWait);

// Opens the drop-down menu of the window's menu bar whose mnemonic is `letter`, as Alt and the
// letter do, through a posted request, so the window need not be in front. The real pointer
// goes to the screen's bottom-right corner first, off the menu bar. Returns the menu once it
// shows; NULL if none did in time.
HWND OpenBarMenu(HWND hwnd, wchar_t letter);
// Types the mnemonic of an item of the open menu of the window's thread (a posted key, so that
// it comes after what the thread already has to do); true once the menu has gone. A chosen item
// posts its command before the menu goes away; a grayed one just closes the menu.
bool PickFromMenu(HWND hwnd, WORD letter);
// A right click posted at client (x, y) while the real pointer rests at the window's top-left
// corner, away from where the menu opens: an open menu selects the item under the pointer,
// which would mix with the keys that choose an item. Returns the pop-up menu that opened, once
// it shows; NULL if none did in time.
HWND OpenContextMenu(HWND hwnd, int x, int y);

}  // namespace harness
