// A program's own dialog boxes (with edit controls), found and filled in from outside.
#pragma once

#include "harness.h"

namespace harness {

// A visible dialog box (with edits) of the process with the caption `title`; NULL if none appeared in time.
HWND WaitForDialog(DWORD pid, const std::wstring& title, Duration timeout = kWait);
// Sets a control's text from outside, as typing would leave it.
bool SetControlText(HWND dialog, int id, const std::wstring& text);

}  // namespace harness
