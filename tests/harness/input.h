// Input for a program under test: posted messages, and real input where the program reads
// the input state.
#pragma once

#include <windows.h>

#include <vector>

namespace harness {

// Asks the window to close as its close button would (posted WM_CLOSE).
void RequestClose(HWND hwnd);
// Posts a menu or button command to the window.
void PostCommand(HWND hwnd, int id);
// Posts a left click (button down and up) at client coordinates.
void PostClick(HWND hwnd, int x, int y, UINT downMsg = WM_LBUTTONDOWN, UINT upMsg = WM_LBUTTONUP);
// Makes the window the foreground window; false if the system refused.
bool BringToFront(HWND hwnd);
// Real input, for what reads the input state (accelerators with modifiers, capture, drags).
void SendKeyChord(const std::vector<WORD>& modifiers, WORD key);
void SendMouseMove(HWND hwnd, int x, int y);  // client coordinates
// A press or release at client coordinates. The event carries its point: under Wine a late event
// of the display (its own pointer left behind while a menu held it) can move the pointer after
// the test saw it arrive, and a press without a point would land where that event put it.
void SendMouseButton(HWND hwnd, int x, int y, bool left, bool down);
// Lets the left button up wherever the pointer is, so that a failed test leaves it up.
void ReleaseLeftButton();

}  // namespace harness
