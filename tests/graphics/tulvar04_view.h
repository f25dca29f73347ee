// The picture that tulvar04 should show, drawn by the test with the same GDI calls into a white
// client area of the given size: what its tests compare the screen with, and what the gallery
// checks before it takes a picture.
#pragma once

#include "harness.h"

namespace tulvar04_view {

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

}  // namespace tulvar04_view
