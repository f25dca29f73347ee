// The line that the clients of melviolib.dll draw through its MyTextOut, as the tests and the
// gallery expect to see it.
#pragma once

#include "harness.h"

namespace melviolib_view {

using namespace harness;

inline const wchar_t kText[] = L"ミルテアWindowsプログラミング";
inline const COLORREF kWhite = RGB(255, 255, 255);

// The line as a paint DC draws it with default attributes: the system font, black on opaque
// white, top left at (10, 10).
inline Pixels ExpectedText(SIZE client)
{
    return Render(client.cx, client.cy,
                  [](HDC dc) { TextOutW(dc, 10, 10, kText, lstrlenW(kText)); });
}

inline bool AllWhite(const Pixels& p)
{
    return p.CountNot({0, 0, p.Width(), p.Height()}, kWhite) == 0;
}

}  // namespace melviolib_view
