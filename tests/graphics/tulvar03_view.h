// The picture that tulvar03 should show, drawn by the test with the same GDI calls into a white
// client area of the given size: what its tests compare the screen with, and what the gallery
// checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar03_view {

// Six overlapping squares with a one-pixel red outline.
struct Square {
    int left;  // top is the same; the square is 90 or 100 pixels wide
    int size;
    int hatch;  // -1: solid, -2: hollow
    COLORREF color;
};
inline const Square kSquares[] = {{10, 90, -1, RGB(0, 255, 0)},
                                  {50, 100, HS_BDIAGONAL, RGB(255, 0, 0)},
                                  {100, 100, HS_FDIAGONAL, RGB(0, 0, 255)},
                                  {150, 100, HS_CROSS, RGB(255, 0, 255)},
                                  {200, 100, HS_DIAGCROSS, RGB(255, 255, 0)},
                                  {250, 100, -2, 0}};

inline harness::Pixels Picture(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        for (const Square& s : kSquares) {
            HBRUSH brush = s.hatch == -1   ? CreateSolidBrush(s.color)
                           : s.hatch == -2 ? (HBRUSH)GetStockObject(NULL_BRUSH)
                                           : CreateHatchBrush(s.hatch, s.color);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            Rectangle(dc, s.left, s.left, s.left + s.size, s.left + s.size);
            SelectObject(dc, oldBrush);
            DeleteObject(brush);
        }
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    });
}

}  // namespace tulvar03_view
