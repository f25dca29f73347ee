// What daskel01 shows, as the test draws it: one name in three created fonts, at y = 0, 60 and
// 120, each face substituted by the same font mapper as in the program.
#pragma once

#include "harness.h"

namespace daskel01_view {

inline HFONT MakeFont(BYTE charSet, LPCWSTR face)
{
    return CreateFontW(40, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The three lines drawn by the test with the same fonts.
inline harness::Pixels ExpectedLines(SIZE client)
{
    return harness::Render(client.cx, client.cy, [](HDC dc) {
        struct Line {
            BYTE charSet;
            LPCWSTR face;
            int y;
            LPCWSTR text;
        } lines[] = {{SHIFTJIS_CHARSET, L"HG行書体", 0, L"ヴォルネ"},
                     {ANSI_CHARSET, L"Fraktur JS", 60, L"Vorune Astel"},
                     {SHIFTJIS_CHARSET, L"ＭＳ 明朝", 120, L"ヴォルネ"}};
        HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
        for (const Line& line : lines) {
            HFONT font = MakeFont(line.charSet, line.face);
            SelectObject(dc, font);
            TextOutW(dc, 0, line.y, line.text, lstrlenW(line.text));
            SelectObject(dc, original);
            DeleteObject(font);
        }
    });
}

struct Started {
    HWND hwnd;
    harness::Pixels expected;
};

// The main window and the lines it should show, once it shows them (or the time is up).
inline Started StartAndWaitForLines(harness::Program& program)
{
    HWND hwnd = program.MainWindow(L"daskel01");
    if (!hwnd)
        return {NULL, {}};
    harness::Pixels expected = ExpectedLines(harness::ClientSize(hwnd));
    harness::CaptureClientUntil(hwnd, [&](const harness::Pixels& p) { return p == expected; });
    return {hwnd, expected};
}

}  // namespace daskel01_view
