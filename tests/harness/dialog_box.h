// Message boxes of programs whose own dialog boxes are up at the same time: a program's dialog
// is a #32770 too, so a box is told apart by its lack of edit controls.
#pragma once

#include "harness.h"

namespace harness {

// Waits for a message box of the process that is not one of its dialog boxes with edits.
MessageBoxInfo WaitForBoxBesideDialogs(DWORD pid, Duration timeout = kWait);
// No such message box appears within `wait`.
bool NoBoxBesideDialogs(DWORD pid, Duration wait = 500ms);
// A visible dialog box (with edits) of the process with the caption `title`; NULL if none appeared in time.
HWND WaitForDialog(DWORD pid, const std::wstring& title, Duration timeout = kWait);
// Sets a control's text from outside, as typing would leave it.
bool SetControlText(HWND dialog, int id, const std::wstring& text);

}  // namespace harness
