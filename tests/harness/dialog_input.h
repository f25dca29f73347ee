// Filling in and reading another process's dialog boxes.
#pragma once

#include "harness.h"

namespace harness {

// Sets the text of a control of another process, as typing it would leave it.
bool SetControlText(HWND control, const std::wstring& text);
// The text of the control `id` of a dialog box.
std::wstring ControlText(HWND dialog, int id);

// Waits for a visible dialog box (#32770) of the process with the caption `title`.
HWND WaitForDialog(DWORD pid, const std::wstring& title, Duration timeout = kWait);

// Waits for a message box of the process that is none of `dialogs`: a dialog box whose static
// texts have the id -1 would otherwise pass for a message box.
MessageBoxInfo WaitForMessageBoxBesides(DWORD pid, const std::vector<HWND>& dialogs,
                                        Duration timeout = kWait);

}  // namespace harness
