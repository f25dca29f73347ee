// The real mouse pointer: moving it and waiting until the move has settled, clicking with it,
// and the capture it may be held by.
#pragma once

#include "input.h"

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

// The real pointer and left button in one window's client coordinates, as a user drags: a press
// or release happens at the point of the last move. A button still held goes up when the object
// goes, so that a failed test does not leave it held for the next one.
class Mouse {
public:
    explicit Mouse(HWND hwnd) : hwnd_(hwnd) {}
    ~Mouse()
    {
        if (down_)
            ReleaseLeftButton();
    }
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // MovePointerInClient; false if the pointer did not settle there.
    bool MoveTo(int x, int y);
    // Presses or releases, then waits until the window's thread is back in its loop (which
    // may be before it took the press: check what the press does with a wait).
    void Button(bool down);
    // Presses at `from`, moves to `to` and releases there; false if a move did not settle.
    bool Drag(POINT from, POINT to);

private:
    HWND hwnd_;
    POINT at_ = {0, 0};
    bool down_ = false;
};

// The window that holds the mouse capture of `hwnd`'s thread; NULL when that thread holds none.
HWND MouseCaptureOf(HWND hwnd);

}  // namespace harness
