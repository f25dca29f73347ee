// The real mouse pointer: moving it and waiting until the move has settled, clicking with it,
// and the capture it may be held by.
#pragma once

#include <windows.h>

namespace harness {

// Moves the pointer to client coordinates of `hwnd` with real input, then waits until the
// pointer has stood at that point for a few rounds of the window's message loop and 300 ms.
// Under Wine the display reports each pointer move back to the program under it, and a late
// report of an earlier position would otherwise move the pointer back in the middle of a drag.
// False if the pointer did not settle there in time.
bool MovePointerInClient(HWND hwnd, int x, int y);

// Moves the real pointer to a screen point and waits until the system has it there, settled
// with the window under it; fails the test if it never got there.
bool MovePointerOnScreen(POINT screen);

// A real click, left or right button, at a screen point.
void ClickAt(POINT screen, bool left);

// The window that holds the mouse capture of `hwnd`'s thread; NULL when that thread holds none.
HWND MouseCaptureOf(HWND hwnd);

}  // namespace harness
