// The main window class of every window program, as the program's own process sees it: class
// style, icon and small icon, cursor, background brush and menu. Another process reads no class
// icon under Wine, so a probe in the program reads the class there (probe.h).
#include "harness.h"
#include "probe.h"

#include <gtest/gtest.h>

namespace window_classes_test {

using namespace harness;

namespace {

enum class Icon { None, System, Program };

struct ClassRow {
    const wchar_t* program;
    const wchar_t* className;
    Icon icon;
    const wchar_t* menu;  // the class menu, or L""
    UINT style;
};

void PrintTo(const ClassRow& row, std::ostream* os)
{
    *os << testing::PrintToString(std::wstring(row.program));
}

const UINT kRedraw = CS_HREDRAW | CS_VREDRAW;

const ClassRow kClasses[] = {
    {L"koppel01x", L"koppel01x", Icon::None, L"", kRedraw},
    {L"daskel01", L"daskel01", Icon::System, L"", kRedraw},
    {L"pelkora01", L"pelkora01", Icon::System, L"MYMENU", kRedraw},
    {L"quillom", L"quillom", Icon::System, L"MYMENU", kRedraw},
    {L"vemblo01", L"vemblo01", Icon::None, L"MYMENU", kRedraw},
    {L"talmeo02", L"talmeo02", Icon::None, L"MYMENU", kRedraw},
    {L"vemblo02", L"vemblo02", Icon::None, L"", kRedraw},
    {L"melvio01", L"melvio", Icon::System, L"", kRedraw},
    {L"melvio02", L"melvio02", Icon::System, L"", kRedraw},
    {L"hovask01", L"hovask01", Icon::System, L"", kRedraw},
    {L"wistel01", L"wistel01", Icon::System, L"", kRedraw},
    {L"zintar01", L"zintar01", Icon::None, L"", kRedraw | CS_DBLCLKS},
    {L"norvash01", L"norvash01", Icon::System, L"", kRedraw},
    {L"prowen01", L"prowen01", Icon::None, L"MYMENU", kRedraw},
    {L"prowen02", L"prowen02", Icon::None, L"MYMENU", kRedraw},
    {L"sammick01", L"sammick01", Icon::None, L"", kRedraw},
    {L"lobbrin01", L"lobbrin01", Icon::Program, L"", kRedraw},
    {L"gorbet01", L"gorbet01", Icon::None, L"", kRedraw},
    {L"tulvar01x", L"tulvar01", Icon::System, L"", kRedraw},
    {L"tulvar02", L"tulvar02", Icon::System, L"", kRedraw},
    {L"tulvar03", L"tulvar03", Icon::System, L"", kRedraw},
    {L"tulvar04", L"tulvar04", Icon::System, L"", kRedraw},
    {L"tulvar05", L"tulvar05", Icon::System, L"", kRedraw},
    {L"tulvar06", L"tulvar06", Icon::System, L"", kRedraw},
    {L"bodrel01", L"bodrel01", Icon::System, L"", kRedraw},
    {L"yemmor01", L"yemmor01", Icon::System, L"", kRedraw},
    {L"cuzzet01", L"cuzzet01", Icon::None, L"MYMENU", kRedraw},
};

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
    ASSERT_TRUE(WaitFor([&] {
        return !TopLevelWindows(program.Pid(), row.className, false).empty();
    })) << DescribeWindows(program.Pid());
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

INSTANTIATE_TEST_SUITE_P(Programs, WindowClass, testing::ValuesIn(kClasses),
                         [](const testing::TestParamInfo<ClassRow>& info) {
                             std::wstring name = info.param.program;
                             return std::string(name.begin(), name.end());
                         });

}  // namespace window_classes_test
