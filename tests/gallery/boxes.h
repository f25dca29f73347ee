// Message boxes in a sequence: the picture of a box together with the window that it belongs
// to, taken only once the box says what it should.
#pragma once

#include "gallery.h"

namespace gallery {

// Moves the window, with `besideWidth` more pixels of its own windows to its right (a dialog
// beside it), to stand centred just above the middle of the screen, where the system shows
// message boxes: a picture of the window with a box then shows little of the desktop.
void PlaceAboveCentre(HWND hwnd, int besideWidth = 0);

// Waits for the message box that `owner`'s program shows over it, checks its title and text,
// saves it with the owner (and the windows `with`) as the next picture and answers it with
// `answer`. Fails the test (fatally: call it inside ASSERT_NO_FATAL_FAILURE) when no such box
// shows.
void ShotMessageBox(const std::wstring& caption, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer = IDOK, HWND with = NULL);

// Asks the window to close, as its close button does, and saves the question
// "終了してもよろしいですか" titled `title` as the next picture; answers it with `answer`.
void ShotCloseQuestion(const std::wstring& caption, HWND owner, const std::wstring& title,
                       int answer);

}  // namespace gallery
