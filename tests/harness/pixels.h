// What the screen shows: copies of pixels, captures of windows, pictures drawn by the test.
#pragma once

#include "wait.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace harness {

// A 32-bit top-down copy of pixels, addressed by (x, y) from the top left of what was copied.
class Pixels {
public:
    Pixels() = default;
    Pixels(int width, int height, COLORREF fill = RGB(255, 255, 255));
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    bool operator==(const Pixels& other) const;

    // Number of pixels in [left, right) x [top, bottom) that differ from `background`, or that
    // are of `color`.
    int CountNot(const RECT& area, COLORREF background) const;
    int CountColor(const RECT& area, COLORREF color) const;
    // Bounding box of the pixels that differ from `background` (empty if none).
    RECT InkBounds(COLORREF background) const;
    // Saves as a .bmp file, to look at after a failure.
    bool SaveBmp(const std::wstring& path) const;

    std::vector<DWORD>& Raw() { return bits_; }

private:
    int CountIn(const RECT& area, COLORREF color, bool equal) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> bits_;  // 0x00RRGGBB
};

// A rectangle of the screen, as it is now.
Pixels CaptureScreen(const RECT& rc);
// The window's client area as it is on the screen, after a barrier.
Pixels CaptureClient(HWND hwnd);
// The whole window (frame and client area) as it is on the screen, after a barrier.
Pixels CaptureWindow(HWND hwnd);
// Polls the client area until `accept` holds for a capture or the timeout passes; returns the
// last capture.
Pixels CaptureClientUntil(HWND hwnd, const std::function<bool(const Pixels&)>& accept,
                          Duration timeout = kWait);

// Draws into a white memory bitmap of the given size with `draw`, as a program would into its
// window, so that a test can compare the screen with what it should show.
Pixels Render(int width, int height, const std::function<void(HDC)>& draw);

// A top-level window of the test's own covers `target`'s client area and goes away again; the
// uncovered area is then invalidated and erased, as Windows does, so that the program repaints.
void CoverAndUncover(HWND target);

}  // namespace harness
