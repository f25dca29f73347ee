// What wistel01 shows, as the test draws it: the line "(x = X, y = Y) Capture = 有り|無し" in the
// top-left 300 x 50 pixels of its window, drawn in a memory DC's default font at (10, 10).
#pragma once

#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace wistel01_view {

constexpr int kLineWidth = 300;
constexpr int kLineHeight = 50;

// The line as the program draws it.
inline harness::Pixels ExpectedLine(const std::wstring& text)
{
    return harness::Render(kLineWidth, kLineHeight,
                           [&](HDC dc) { TextOutW(dc, 10, 10, text.c_str(), (int)text.size()); });
}

inline std::wstring Line(int x, int y, bool capture)
{
    return L"(x = " + std::to_wstring(x) + L", y = " + std::to_wstring(y) + L") Capture = " +
           (capture ? L"有り" : L"無し");
}

// The top-left 300 x 50 pixels of a capture of the client area.
inline harness::Pixels LineArea(harness::Pixels client)
{
    harness::Pixels area(kLineWidth, kLineHeight);
    for (int y = 0; y < kLineHeight; ++y)
        for (int x = 0; x < kLineWidth; ++x)
            area.Raw()[(size_t)y * kLineWidth + x] = client.Raw()[(size_t)y * client.Width() + x];
    return area;
}

// The window shows the line for (x, y) and the capture, now or within a few seconds.
inline testing::AssertionResult ShowsLine(HWND hwnd, int x, int y, bool capture)
{
    harness::Pixels expected = ExpectedLine(Line(x, y, capture));
    harness::Pixels shown = harness::CaptureClientUntil(
        hwnd, [&](const harness::Pixels& p) { return LineArea(p) == expected; });
    if (LineArea(shown) == expected)
        return testing::AssertionSuccess();
    shown.SaveBmp(L"wistel01_shown.bmp");
    return testing::AssertionFailure()
           << "the window does not show the line for (" << x << ", " << y << ") " << capture;
}

}  // namespace wistel01_view
