// Message boxes of a program under test: waiting for them, reading and answering them.
#pragma once

#include "wait.h"

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

namespace harness {

enum class BoxIcon { None, Question, Warning, Error, Information, Other };

struct MessageBoxInfo {
    HWND hwnd = NULL;
    HWND owner = NULL;
    std::wstring title;
    std::wstring text;
    std::vector<int> buttonIds;  // in the box's child order, e.g. {IDYES, IDNO}
    BoxIcon icon = BoxIcon::None;
};

// Waits for a message box (a visible #32770 top-level window) of the process and reads it.
// hwnd stays NULL when none appeared in time.
MessageBoxInfo WaitForMessageBox(DWORD pid, Duration timeout = kWait);
// The same for a message box other than `known` (boxes already open, which stay open).
MessageBoxInfo WaitForAnotherMessageBox(DWORD pid, const std::vector<HWND>& known,
                                        Duration timeout = kWait);
// Reads a message box that is open.
MessageBoxInfo ReadMessageBox(HWND box);
// Answers a message box as a click on the button `id` would; waits until the box is gone.
bool AnswerMessageBox(HWND box, int id);
// No message box of the process appears within `wait`.
bool NoMessageBox(DWORD pid, Duration wait = 500ms);

}  // namespace harness
