// The pictures that the graphics programs should show, drawn by the test with the same GDI
// calls into a white client area of the given size: what their tests compare the screen with,
// and what the gallery checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar02 {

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

}  // namespace tulvar02

namespace tulvar03 {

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

}  // namespace tulvar03

namespace tulvar04 {

// A pink card with rounded corners, an author line on a white band and a title on the pink.
inline const wchar_t kAuthor[] = L"ヴォルネ・著";
inline const wchar_t kTitle[] = L"ミルテア\nWindows\nプログラミング";

inline harness::Pixels Picture(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        HBRUSH pink = CreateSolidBrush(RGB(255, 200, 255));
        HGDIOBJ oldBrush = SelectObject(dc, pink);
        RoundRect(dc, 20, 20, 220, 120, 10, 10);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pink);
        SetTextColor(dc, RGB(0, 0, 255));
        RECT author = {30, 30, 210, 50}, title = {30, 50, 210, 110};
        DrawTextW(dc, kAuthor, -1, &author, DT_CENTER);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, kTitle, -1, &title, DT_CENTER);
    });
}

}  // namespace tulvar04

namespace tulvar05 {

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

}  // namespace tulvar05

namespace tulvar06 {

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

}  // namespace tulvar06
