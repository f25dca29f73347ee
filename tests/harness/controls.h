// Drives the dialog boxes and controls of another process: finds a dialog box by its caption,
// sets and reads controls, and posts keys to them as the keyboard would.
#pragma once

#include "wait.h"

namespace harness {

// Sends a message to a window of another process and returns its answer; 0 if the window did
// not answer within 5 s.
LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Replaces a control's text (WM_SETTEXT), as pasting over all of it would.
bool SetText(HWND control, const std::wstring& text);
// The text of the control `id` of a dialog box.
std::wstring ControlText(HWND dialog, int id);

// Waits for a visible dialog box (#32770) of the process with the given caption; NULL if none
// appeared in time.
HWND WaitForDialog(DWORD pid, const std::wstring& caption, Duration timeout = kWait);
// The process's visible dialog boxes with the given caption.
std::vector<HWND> Dialogs(DWORD pid, const std::wstring& caption);

// Moves `window`, without activating it, just right of `anchor`, so that the anchor's client
// area can be captured while both are open.
void MoveBeside(HWND window, HWND anchor);

// Posts a key press (WM_KEYDOWN, WM_KEYUP) to the window, as the keyboard sends it to the focus.
void PostKey(HWND hwnd, WORD vk);
// Posts the characters (WM_CHAR) to the window, as typing them would after translation.
void PostChars(HWND hwnd, const std::wstring& text);
// Types the text with real key presses into whatever has the keyboard focus: letters, digits
// and spaces only.
void TypeText(const std::wstring& text);

}  // namespace harness
