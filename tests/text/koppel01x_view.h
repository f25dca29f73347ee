// What koppel01x shows, as the test draws it: its one line, drawn once through a fresh window DC.
#pragma once

#include "harness.h"

namespace koppel01x_view {

inline const wchar_t kText[] = L"ミルテアWindowsプログラミング";

// The line as a fresh DC draws it: the system font, black on opaque white, top left at (10, 10).
inline harness::Pixels ExpectedWithText(SIZE client)
{
    return harness::Render(client.cx, client.cy,
                           [](HDC dc) { TextOutW(dc, 10, 10, kText, lstrlenW(kText)); });
}

inline bool AllWhite(const harness::Pixels& p)
{
    return p.CountNot({0, 0, p.Width(), p.Height()}, RGB(255, 255, 255)) == 0;
}

}  // namespace koppel01x_view
