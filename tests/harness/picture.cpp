/*
 * Checks a painting program by comparing captures of its client area with pictures that the test
 * draws for the same size. The steady-picture check chains the helpers: it waits for the first
 * paint, covers the window, repaints it many times, then shrinks and regrows it.
 */
#include "picture.h"

#include "input.h"
#include "window_info.h"

#include <gtest/gtest.h>

namespace harness {

void Repaint(HWND hwnd, const RECT* area)
{
    InvalidateRect(hwnd, area, TRUE);
    // The program usually paints right after answering the first barrier; BeginPaint empties
    // the update region, and the last barrier returns once that paint is done.
    Barrier(hwnd);
    WaitFor([hwnd] { return !GetUpdateRect(hwnd, NULL, FALSE); });
    Barrier(hwnd);
}

void SetClientSize(HWND hwnd, int width, int height)
{
    RECT rc = {0, 0, width, height};
    AdjustWindowRectEx(&rc, (DWORD)Style(hwnd), GetMenu(hwnd) != NULL,
                       (DWORD)GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    // AdjustWindowRectEx moves left and top below zero, so the outer size is a difference: 100
    // wide with borders of 8 gives left -8, right 108, width 116.
    SetWindowPos(hwnd, NULL, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Barrier(hwnd);
}

bool ShowsPicture(HWND hwnd, const PictureFn& expected, Duration timeout)
{
    Pixels want = expected(ClientSize(hwnd));
    // The capture comes back whether or not it matched, so the comparison is made again on it.
    return CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == want; }, timeout) == want;
}

void ExpectSteadyPicture(HWND hwnd, const PictureFn& expected, SIZE small, int paints)
{
    SIZE original = ClientSize(hwnd);
    ASSERT_TRUE(ShowsPicture(hwnd, expected)) << "first paint";

    CoverAndUncover(hwnd);
    EXPECT_TRUE(ShowsPicture(hwnd, expected)) << "after covering and uncovering";

    Pixels want = expected(original);
    for (int i = 1; i <= paints; ++i) {
        Repaint(hwnd);
        // Comparing every 100th repaint and the last keeps captures few: 250 paints are checked
        // after 100, 200 and 250.
        if (i % 100 == 0 || i == paints) {
            ASSERT_TRUE(CaptureClient(hwnd) == want) << "after " << i << " repaints";
        }
    }

    SetClientSize(hwnd, small.cx, small.cy);
    EXPECT_EQ(ClientSize(hwnd).cx, small.cx);
    EXPECT_EQ(ClientSize(hwnd).cy, small.cy);
    EXPECT_TRUE(ShowsPicture(hwnd, expected)) << "in a small client area";
    SetClientSize(hwnd, original.cx, original.cy);
    EXPECT_TRUE(ShowsPicture(hwnd, expected)) << "grown again";
}

HWND StartAndWaitForPicture(Program& program, const std::wstring& className,
                            const PictureFn& expected)
{
    HWND hwnd = program.MainWindow(className);
    if (hwnd && !ShowsPicture(hwnd, expected))
        ADD_FAILURE() << "the window does not show the expected picture";
    return hwnd;
}

}  // namespace harness
