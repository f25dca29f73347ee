// What zintar01 shows, as the test reads and draws it: the date and the time in its window and
// the time, "HH:MM:SS", in its title, renewed twice a second.
#pragma once

#include "harness.h"
#include "pointer.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace zintar01_view {

inline std::wstring Format(const wchar_t* format, int a, int b, int c)
{
    wchar_t text[64];
    swprintf(text, 64, format, a, b, c);
    return text;
}

inline std::wstring DateNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return Format(L"%d年%02d月%02d日", st.wYear, st.wMonth, st.wDay);
}

// Seconds since midnight of "HH:MM:SS", or -1 if the text has another form.
inline int SecondsOf(const std::wstring& time)
{
    if (time.size() != 8 || time[2] != L':' || time[5] != L':')
        return -1;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!iswdigit(time[i]))
            return -1;
    return std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
           std::stoi(time.substr(6, 2));
}

inline int SecondsNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

// The title shows the time of day within a second or two of the test's own clock.
inline bool IsCurrentTime(const std::wstring& title)
{
    int shown = SecondsOf(title);
    if (shown < 0)
        return false;
    int diff = (SecondsNow() - shown + 86400) % 86400;
    return diff <= 2 || diff == 86399;
}

inline HFONT ClockFont(int height, BYTE charSet)
{
    return CreateFontW(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, charSet,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ ゴシック");
}

// The client area as the clock draws it, by the test with the same fonts.
inline harness::Pixels ExpectedClock(SIZE client, const std::wstring& date,
                                     const std::wstring& time)
{
    return harness::Render(client.cx, client.cy, [&](HDC dc) {
        HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
        HFONT dateFont = ClockFont(12, SHIFTJIS_CHARSET);
        HFONT timeFont = ClockFont(30, ANSI_CHARSET);
        SelectObject(dc, dateFont);
        TextOutW(dc, 5, 5, date.c_str(), (int)date.size());
        SelectObject(dc, timeFont);
        SetTextColor(dc, RGB(0, 0, 255));
        TextOutW(dc, 10, 20, time.c_str(), (int)time.size());
        SelectObject(dc, original);
        DeleteObject(dateFont);
        DeleteObject(timeFont);
    });
}

// The window shows today's date and the time that its title shows.
inline bool ShowsDateAndTitleTime(HWND hwnd)
{
    return harness::WaitFor([&] {
        std::wstring before = harness::WindowText(hwnd);
        harness::Pixels shown = harness::CaptureClient(hwnd);
        if (harness::WindowText(hwnd) != before || !IsCurrentTime(before))
            return false;  // a tick in between, or not yet started
        return shown == ExpectedClock(harness::ClientSize(hwnd), DateNow(), before);
    });
}

// Double-clicks in the clock's window with real input, which asks the close question; returns
// the question (hwnd NULL when none came), unanswered.
inline harness::MessageBoxInfo DoubleClickForQuestion(DWORD pid, HWND hwnd)
{
    EXPECT_TRUE(harness::BringToFront(hwnd));
    EXPECT_TRUE(harness::MovePointerInClient(hwnd, 60, 30));
    for (int i = 0; i < 2; ++i) {
        harness::SendMouseButton(hwnd, 60, 30, true, true);
        harness::SendMouseButton(hwnd, 60, 30, true, false);
    }
    harness::MessageBoxInfo box = harness::WaitForMessageBox(pid);
    EXPECT_TRUE(box.hwnd) << "no question after a double click;" << harness::DescribeWindows(pid);
    return box;
}

}  // namespace zintar01_view
