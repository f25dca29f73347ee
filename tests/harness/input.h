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
void SendMouseButton(bool left, bool down);

}  // namespace harness
