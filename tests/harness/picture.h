// Helpers for the tests of programs that paint a fixed picture: repainting on demand, and
// checking that the picture survives covering, resizing and many repaints.
#pragma once

#include "pixels.h"
#include "program.h"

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

// The program's main window of `className` once it shows `expected`; NULL, with a failure, if
// no such window shows up, and the window with a failure if it shows something else.
HWND StartAndWaitForPicture(Program& program, const std::wstring& className,
                            const PictureFn& expected);

}  // namespace harness
