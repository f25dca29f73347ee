// The picture that tulvar05 should show, drawn by the test with the same GDI calls into a white
// client area of the given size: what its tests compare the screen with, and what the gallery
// checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar05_view {

// A polygon whose sides cross, and a quadrilateral and a triangle drawn together, red with
// black outlines, with the alternate fill.
inline harness::Pixels Picture(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        const POINT crossing[] = {{20, 20}, {20, 80}, {120, 50}, {100, 100}};
        const POINT figures[] = {{150, 20}, {200, 25}, {210, 70}, {145, 65},
                                 {180, 10}, {160, 90}, {205, 100}};
        const INT counts[] = {4, 3};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, red);
        Polygon(dc, crossing, 4);
        PolyPolygon(dc, figures, counts, 2);
        SelectObject(dc, old);
        DeleteObject(red);
    });
}

}  // namespace tulvar05_view
