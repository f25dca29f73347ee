// tulvar02 draws five horizontal lines from x = 20 to 249, one pen style each, at every paint.
#include "graphics/figures.h"
#include "graphics/tulvar02_view.h"

#include <gtest/gtest.h>

namespace tulvar02_test {

using namespace figures;
using namespace tulvar02_view;

namespace {

// Runs of the line's colour along its row between x = 20 and 249.
int InkRuns(const Pixels& p, const Line& line)
{
    int runs = 0;
    for (int x = 20; x < 250; ++x)
        if (p.At(x, line.y) == line.color && p.At(x - 1, line.y) != line.color)
            ++runs;
    return runs;
}

}  // namespace

TEST(Tulvar02, DrawsFiveLinesInTheirPenStyles)
{
    Pixels shown = ShownPicture(L"tulvar02", Picture);
    ASSERT_GT(shown.Width(), 0);
    int w = shown.Width(), h = shown.Height();

    // The first line: solid red, three pixels thick around y = 20, along x = 20 to 249.
    EXPECT_EQ(shown.CountColor({20, 19, 250, 22}, kRed), 230 * 3);
    EXPECT_EQ(shown.CountNot({0, 18, w, 19}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 22, w, 23}, kWhite), 0);

    // The styled lines: one pixel thick, from x = 20 up to 249 and not 250, in their colour with
    // white gaps.
    for (const Line& line : kLines) {
        if (line.style == PS_SOLID)
            continue;
        SCOPED_TRACE(testing::Message() << "line at y = " << line.y);
        RECT row = {20, line.y, 250, line.y + 1};
        EXPECT_EQ(shown.At(20, line.y), line.color);
        EXPECT_EQ(shown.CountColor(row, line.color) + shown.CountColor(row, kWhite), 230);
        EXPECT_GT(shown.CountColor(row, kWhite), 0) << "no gaps";
        EXPECT_EQ(shown.CountNot({0, line.y, 20, line.y + 1}, kWhite), 0);
        EXPECT_EQ(shown.CountNot({250, line.y, w, line.y + 1}, kWhite), 0);
        EXPECT_EQ(shown.CountNot({0, line.y - 1, w, line.y}, kWhite), 0);
        EXPECT_EQ(shown.CountNot({0, line.y + 1, w, line.y + 2}, kWhite), 0);
    }
    // Per 24 pixels a dash shows one stroke, dash-dot two, dash-dot-dot three and dot four.
    int dash = InkRuns(shown, kLines[1]), dot = InkRuns(shown, kLines[2]);
    int dashDot = InkRuns(shown, kLines[3]), dashDotDot = InkRuns(shown, kLines[4]);
    EXPECT_LT(dash, dashDot);
    EXPECT_LT(dashDot, dashDotDot);
    EXPECT_LT(dashDotDot, dot);

    // Nothing else: no ink below the last line or beside the lines.
    EXPECT_EQ(shown.CountNot({0, 101, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({253, 0, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 0, w, 18}, kWhite), 0);
}

}  // namespace tulvar02_test
