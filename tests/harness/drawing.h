// Helpers for the tests of programs that paint a fixed picture: repainting on demand, checking
// that the picture survives covering, resizing and many repaints, and the close question.
#pragma once

#include "harness.h"

#include <functional>
#include <string>

namespace harness {

// The picture a program should show in a client area of the given size.
using PictureFn = std::function<Pixels(SIZE client)>;

// Invalidates `area` of the client area (all of it when NULL) with erasing, as an uncovering or
// a resize would, and returns once the program has handled the resulting WM_PAINT.
void Repaint(HWND hwnd, const RECT* area = nullptr);

// Resizes the window so that its client area has the given size.
void SetClientSize(HWND hwnd, int width, int height);

// Waits until the client area shows `expected` for its current size; true if it did.
bool ShowsPicture(HWND hwnd, const PictureFn& expected, Duration timeout = kWait);

// The picture stays the same after the window is covered and uncovered, after `paints` repaints
// in a row, and when the client area shrinks to `small` (which cuts it off) and grows again.
void ExpectSteadyPicture(HWND hwnd, const PictureFn& expected, SIZE small, int paints = 300);

// Checks the main window's class, title, overlapped style, class style and missing menu.
void ExpectMainWindow(HWND hwnd, const std::wstring& className, const std::wstring& title);

// The program's main window of `className` once it shows `expected`; NULL, with a failure, if
// no such window shows up, and the window with a failure if it shows something else.
HWND StartAndWaitForPicture(Program& program, const std::wstring& className,
                            const PictureFn& expected);

// The close question with `title`: No keeps the program running and painting `expected`, and
// the next request asks again; Yes ends the program with exit code 0.
void ExpectCloseQuestion(Program& program, HWND hwnd, const std::wstring& title,
                         const PictureFn& expected);

// Asks the window to close and checks the question "終了してもよろしいですか" with `title`,
// Yes and No and `icon` (a question mark unless the program asks without one), owned by the
// window; returns the question, still open (NULL, with a failure, when none came).
HWND OpenCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title,
                       BoxIcon icon = BoxIcon::Question);

// OpenCloseQuestion, then answers the question with `answer`.
void AnswerCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title, int answer,
                         BoxIcon icon = BoxIcon::Question);

}  // namespace harness
