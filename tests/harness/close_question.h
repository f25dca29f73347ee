// The question every program of the shell may ask before it closes, "終了してもよろしいですか"
// with Yes and No: opening it, checking it and answering it.
#pragma once

#include "message_box.h"
#include "program.h"

#include <windows.h>

#include <string>

namespace harness {

// The question's text.
inline const wchar_t kCloseQuestion[] = L"終了してもよろしいですか";

// Waits for the close question of the process, owned by `owner` (any owner when NULL), and
// checks its text, `title`, its buttons Yes and No and `icon`; returns it, still open (hwnd
// NULL, with a failure, when none came).
MessageBoxInfo WaitForCloseQuestion(DWORD pid, HWND owner, const std::wstring& title,
                                    BoxIcon icon = BoxIcon::Question);

// Asks the window to close and checks the question "終了してもよろしいですか" with `title`,
// Yes and No and `icon` (a question mark unless the program asks without one), owned by the
// window; returns the question, still open (NULL, with a failure, when none came).
HWND OpenCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title,
                       BoxIcon icon = BoxIcon::Question);

// OpenCloseQuestion, then answers the question with `answer`.
void AnswerCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title, int answer,
                         BoxIcon icon = BoxIcon::Question);

}  // namespace harness
