// Pictures of windows that have just opened or changed, taken once they are painted, and of
// message boxes, taken once they are the box that the caption speaks of.
#pragma once

#include "gallery.h"

namespace gallery {

// Shot, once the windows hold still on the screen: a window that has just opened paints its
// controls after it answers the barrier.
void ShotStill(const std::wstring& caption, std::initializer_list<HWND> windows);

// Waits at most `timeout` for a message box of the process `pid`, checks that it has `title`
// and `text`, saves it with `owner` as the program's next picture under `caption` and answers it
// with the button `answer`. Fails the test when there is no such box; call it inside
// ASSERT_NO_FATAL_FAILURE so that the sequence stops there.
void ShotMessageBox(const std::wstring& caption, DWORD pid, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer = IDOK, Duration timeout = harness::kWait);

}  // namespace gallery
