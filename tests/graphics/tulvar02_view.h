// The picture that tulvar02 should show, drawn by the test with the same GDI calls into a white
// client area of the given size: what its tests compare the screen with, and what the gallery
// checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar02_view {

// Five horizontal lines from x = 20 to 249, one pen style each.
struct Line {
    int style, width;
    COLORREF color;
    int y;
};
inline const Line kLines[] = {{PS_SOLID, 3, RGB(255, 0, 0), 20},
                              {PS_DASH, 0, RGB(0, 0, 255), 40},
                              {PS_DOT, 0, RGB(0, 255, 0), 60},
                              {PS_DASHDOT, 0, RGB(255, 0, 0), 80},
                              {PS_DASHDOTDOT, 0, RGB(0, 0, 255), 100}};

inline harness::Pixels Picture(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        HGDIOBJ original = GetCurrentObject(dc, OBJ_PEN);
        for (const Line& line : kLines) {
            HPEN pen = CreatePen(line.style, line.width, line.color);
            SelectObject(dc, pen);
            MoveToEx(dc, 20, line.y, NULL);
            LineTo(dc, 250, line.y);
            SelectObject(dc, original);
            DeleteObject(pen);
        }
    });
}

}  // namespace tulvar02_view
