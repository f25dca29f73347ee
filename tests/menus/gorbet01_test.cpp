// gorbet01: a status bar with a size grip and the text "ミルテアステータスバー", along the bottom
// edge and across the whole width of the main window, whatever its size.
#include "harness.h"
#include "menus/gorbet01_view.h"
#include "pointer.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace gorbet01_test {

using namespace harness;
using namespace gorbet01_view;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

HWND StatusBar(HWND hwnd)
{
    HWND bar = GetDlgItem(hwnd, kStatusBar);
    if (bar == NULL || ClassName(bar) != STATUSCLASSNAMEW)
        ADD_FAILURE() << "no status bar with id " << kStatusBar << DescribeWindows(0);
    return bar;
}

// The client area where the screen shows it. Wine 10 keeps a maximized window's frame on the
// screen: the window says it starts a frame's width left of and above the screen's corner, and
// is shown that far right and down, its last rows below the screen's edge.
Pixels ShownClient(HWND hwnd)
{
    Barrier(hwnd);
    RECT window, rc;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &rc);
    MapWindowPoints(hwnd, NULL, (POINT*)&rc, 2);
    OffsetRect(&rc, std::max(0L, -window.left), std::max(0L, -window.top));
    rc.right = std::min(rc.right, (LONG)GetSystemMetrics(SM_CXSCREEN));
    rc.bottom = std::min(rc.bottom, (LONG)GetSystemMetrics(SM_CYSCREEN));
    return CaptureScreen(rc);
}

// The bar lies along the bottom edge across the whole client width, shows its text at its left
// end, and the client area above it stays white.
void ExpectBarAlongTheBottom(HWND hwnd)
{
    HWND bar = StatusBar(hwnd);
    ASSERT_TRUE(bar);
    Barrier(hwnd);
    SIZE client = ClientSize(hwnd);
    RECT rc;
    GetWindowRect(bar, &rc);
    MapWindowPoints(NULL, hwnd, (POINT*)&rc, 2);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, client.cx);
    EXPECT_EQ(rc.bottom, client.cy);
    EXPECT_GT(rc.bottom - rc.top, 10);
    EXPECT_LT(rc.bottom - rc.top, 60);

    // The text: dark ink near the left end of the bar, none in the middle of a wide bar.
    const LONG top = rc.top;
    auto textInk = [&](const Pixels& p) {
        return p.CountColor({0, top, std::min(200L, (LONG)client.cx), client.cy}, RGB(0, 0, 0));
    };
    Pixels shown;
    WaitFor([&] {
        shown = ShownClient(hwnd);
        return shown.CountNot({0, 0, shown.Width(), top}, kWhite) == 0 && textInk(shown) > 30;
    });
    EXPECT_EQ(shown.CountNot({0, 0, shown.Width(), top}, kWhite), 0) << "ink above the bar";
    EXPECT_GT(textInk(shown), 30);
    if (client.cx > 500) {
        EXPECT_EQ(shown.CountColor({300, top + 2, client.cx - 40, client.cy - 2}, RGB(0, 0, 0)),
                  0);
    }
    if (testing::Test::HasFailure())
        shown.SaveBmp(L"gorbet01-failure.bmp");
}

}  // namespace

TEST(Gorbet01, StatusBarHasItsStyleAndOnePartWithTheText)
{
    Program program(L"gorbet01");
    HWND hwnd = program.MainWindow(L"gorbet01");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);
    HWND bar = StatusBar(hwnd);
    ASSERT_TRUE(bar);
    LONG_PTR style = WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM;
    EXPECT_EQ(Style(bar) & style, style);
    EXPECT_EQ(GetWindowLongPtrW(bar, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), bar) << "the bar is the only child";
    EXPECT_EQ(GetWindow(bar, GW_HWNDNEXT), (HWND)NULL);

    EXPECT_EQ(SendTo(bar, SB_ISSIMPLE, 0), FALSE);
    EXPECT_EQ(SendTo(bar, SB_GETPARTS, 0), 1);
    LRESULT length = SendTo(bar, SB_GETTEXTLENGTHW, 0);
    EXPECT_EQ(LOWORD(length), lstrlenW(kText));
    EXPECT_EQ(HIWORD(length), 0) << "drawing type: the default sunken border";
    EXPECT_EQ(WindowText(bar), kText);  // a status bar's text is that of its part 0

    ExpectBarAlongTheBottom(hwnd);
}

TEST(Gorbet01, BarFollowsTheWindowWhenResized)
{
    Program program(L"gorbet01");
    HWND hwnd = program.MainWindow(L"gorbet01");
    ASSERT_TRUE(hwnd);
    for (SIZE size : {SIZE{640, 420}, SIZE{300, 200}, SIZE{800, 500}}) {
        SCOPED_TRACE(size.cx);
        SetWindowPos(hwnd, NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        ExpectBarAlongTheBottom(hwnd);
    }
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(hwnd) != FALSE; }));
    ExpectBarAlongTheBottom(hwnd);
    EXPECT_EQ(WindowText(StatusBar(hwnd)), kText);
}

TEST(Gorbet01, DraggingTheSizeGripResizesTheWindow)
{
    Program program(L"gorbet01");
    HWND hwnd = program.MainWindow(L"gorbet01");
    ASSERT_TRUE(hwnd);
    SetWindowPos(hwnd, NULL, 50, 50, 400, 300, SWP_NOZORDER);
    Barrier(hwnd);
    ASSERT_TRUE(BringToFront(hwnd));
    SIZE before = WindowSize(hwnd);
    SIZE client = ClientSize(hwnd);

    // Press in the grip at the bottom-right corner and pull it 80 right and 60 down. The
    // points are taken from the main window's client origin, which stays put while it grows.
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    DWORD thread = GetWindowThreadProcessId(hwnd, NULL);
    auto sizing = [&] {
        return GetGUIThreadInfo(thread, &gui) && (gui.flags & GUI_INMOVESIZE) != 0;
    };
    // The press comes once the pointer has settled in the grip: a press that came before it
    // got there would start no sizing.
    const POINT grip = {client.cx - 4, client.cy - 4}, pulled = {grip.x + 80, grip.y + 60};
    ASSERT_TRUE(MovePointerInClient(hwnd, grip.x, grip.y));
    SendMouseButton(hwnd, grip.x, grip.y, true, true);
    bool started = WaitFor(sizing, 2s);
    if (!started)
        SendMouseButton(hwnd, grip.x, grip.y, true, false);
    ASSERT_TRUE(started) << "the grip did not start sizing the window";
    SendMouseMove(hwnd, pulled.x, pulled.y);
    bool resized = WaitFor([&] {
        SIZE now = WindowSize(hwnd);
        return now.cx == before.cx + 80 && now.cy == before.cy + 60;
    });
    SendMouseButton(hwnd, pulled.x, pulled.y, true, false);
    ASSERT_TRUE(resized) << WindowSize(hwnd).cx << "x" << WindowSize(hwnd).cy;
    ExpectBarAlongTheBottom(hwnd);
}

}  // namespace gorbet01_test
