// koppel01x draws its line once, right after start; any repaint erases it for good.
#include "harness.h"
#include "text/koppel01x_view.h"

#include <gtest/gtest.h>

namespace koppel01x_test {

using namespace harness;
using namespace koppel01x_view;

namespace {

// The size CW_USEDEFAULT gives an overlapped window on this desktop.
SIZE DefaultWindowSize()
{
    HWND probe = CreateWindowExW(0, L"Static", L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, NULL,
                                 NULL);
    SIZE size = WindowSize(probe);
    DestroyWindow(probe);
    return size;
}

}  // namespace

// The window opens at the size the system gives a window that names none.
TEST(Koppel01x, OpensAtTheDefaultSize)
{
    Program program(L"koppel01x");
    HWND hwnd = program.MainWindow(L"koppel01x");
    ASSERT_TRUE(hwnd);
    SIZE expected = DefaultWindowSize(), actual = WindowSize(hwnd);
    EXPECT_EQ(actual.cx, expected.cx);
    EXPECT_EQ(actual.cy, expected.cy);
}

TEST(Koppel01x, DrawsTheLineAtTenTenBlackOnWhite)
{
    Program program(L"koppel01x");
    HWND hwnd = program.MainWindow(L"koppel01x");
    ASSERT_TRUE(hwnd);
    Pixels expected = ExpectedWithText(ClientSize(hwnd));
    ASSERT_NE(expected.CountColor({10, 10, 400, 40}, RGB(0, 0, 0)), 0) << "the test drew no text";
    Pixels shown = CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == expected; });
    EXPECT_TRUE(shown == expected) << "ink at " << shown.InkBounds(RGB(255, 255, 255)).left << ","
                                   << shown.InkBounds(RGB(255, 255, 255)).top;
}

// Every way of repainting the area erases the line, and nothing draws it again.
struct RepaintCase {
    const char* name;
    int nShowCmd;
    void (*repaint)(HWND);
};

void PrintTo(const RepaintCase& c, std::ostream* os)
{
    *os << c.name;
}

class Koppel01xRepaint : public testing::TestWithParam<RepaintCase> {};

TEST_P(Koppel01xRepaint, LeavesTheClientAreaWhite)
{
    Program::Options options;
    options.nShowCmd = GetParam().nShowCmd;
    Program program(L"koppel01x", options);
    HWND hwnd = program.MainWindow(L"koppel01x");
    ASSERT_TRUE(hwnd);
    GetParam().repaint(hwnd);
    Pixels shown = CaptureClientUntil(hwnd, AllWhite);
    EXPECT_TRUE(AllWhite(shown));
    EXPECT_GT(shown.Width(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Koppel01xRepaint,
    testing::Values(
        RepaintCase{"Covered", SW_SHOWNORMAL, [](HWND hwnd) { CoverAndUncover(hwnd); }},
        RepaintCase{"Resized", SW_SHOWNORMAL,
                    [](HWND hwnd) {
                        SetWindowPos(hwnd, NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
                    }},
        RepaintCase{"StartedMinimizedThenRestored", SW_SHOWMINIMIZED,
                    [](HWND hwnd) {
                        PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
                        WaitFor([hwnd] { return !IsIconic(hwnd); });
                    }}),
    [](const testing::TestParamInfo<RepaintCase>& info) { return info.param.name; });

}  // namespace koppel01x_test
