// The main window of every window program: its title, frame and size as it is created, and its
// class as the program's own process sees it: class style, icon and small icon, cursor,
// background brush and menu. Another process reads no class icon under Wine, so a probe in the
// program reads the class there (probe.h).
#include "probe.h"
#include "shell/main_windows.h"

#include <gtest/gtest.h>

namespace window_classes_test {

using namespace harness;

namespace {

using main_windows::ClassRow;
using main_windows::Icon;

class WindowClass : public testing::TestWithParam<ClassRow> {};

}  // namespace

TEST_P(WindowClass, HoldsTheShellsValues)
{
    const ClassRow& row = GetParam();
    Probe probe;
    Program program(row.program, {.probe = &probe});
    ASSERT_TRUE(probe.Attached());
    // The class is registered once a window of it exists, shown or not (some programs ask
    // something while their window is still being created).
    ASSERT_TRUE(WaitFor(
        [&] { return !TopLevelWindows(program.Pid(), row.className, false).empty(); },
        kStartWait))
        << DescribeWindows(program.Pid());
    HWND hwnd = TopLevelWindows(program.Pid(), row.className, false).front();
    if (row.title) {
        EXPECT_EQ(WindowText(hwnd), row.title);
    }
    EXPECT_EQ(Style(hwnd) & WS_OVERLAPPEDWINDOW, row.frame);
    if (row.size.cx != 0) {
        SIZE size = WindowSize(hwnd);
        EXPECT_EQ(size.cx, row.size.cx);
        EXPECT_EQ(size.cy, row.size.cy);
    }
    ClassValues c = probe.ReadClass(row.className);
    ASSERT_TRUE(c.found) << "no class of that name in the program's module";

    EXPECT_EQ(c.style, row.style);
    EXPECT_EQ(c.clsExtra, 0);
    EXPECT_EQ(c.wndExtra, 0);
    EXPECT_NE(c.arrowCursor, 0u);
    EXPECT_EQ(c.cursor, c.arrowCursor) << "the shared arrow cursor";
    EXPECT_NE(c.whiteBrush, 0u);
    EXPECT_EQ(c.background, c.whiteBrush) << "the stock white brush";
    EXPECT_EQ(std::wstring(c.menuName), row.menu);

    // The icon and the small icon are the same shared image at the default icon size, or both
    // are missing.
    UINT64 icon = row.icon == Icon::System    ? c.systemIcon
                  : row.icon == Icon::Program ? c.programIcon
                                              : 0;
    if (row.icon != Icon::None) {
        ASSERT_NE(icon, 0u) << "the program cannot load its icon";
    }
    EXPECT_EQ(c.icon, icon);
    EXPECT_EQ(c.smallIcon, icon);
    if (row.icon != Icon::None) {
        EXPECT_EQ(c.iconWidth, c.defaultIconWidth);
        EXPECT_EQ(c.iconHeight, c.defaultIconHeight);
        EXPECT_EQ(c.smallIconWidth, c.defaultIconWidth);
        EXPECT_EQ(c.smallIconHeight, c.defaultIconHeight);
    }
    if (row.icon == Icon::Program) {
        EXPECT_NE(c.programIcon, c.systemIcon);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowClass, testing::ValuesIn(main_windows::kClasses),
                         [](const testing::TestParamInfo<ClassRow>& info) {
                             return harness::Utf8(info.param.program);
                         });

}  // namespace window_classes_test
