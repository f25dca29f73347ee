// The picture that tulvar06 should show, drawn by the test with the same GDI calls into a white
// client area of the given size: what its tests compare the screen with, and what the gallery
// checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar06_view {

// An ellipse and a pie, then their bounding boxes and the pie's radii in red dots.
inline harness::Pixels Picture(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        Ellipse(dc, 10, 10, 110, 60);
        Pie(dc, 120, 10, 220, 60, 250, 20, 100, 90);
        HPEN dots = CreatePen(PS_DOT, 0, RGB(255, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, dots);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 10, 10, 110, 60);
        Rectangle(dc, 120, 10, 220, 60);
        MoveToEx(dc, 170, 35, NULL);
        LineTo(dc, 250, 20);
        MoveToEx(dc, 170, 35, NULL);
        LineTo(dc, 100, 90);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(dots);
    });
}

}  // namespace tulvar06_view
