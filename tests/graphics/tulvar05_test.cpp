// tulvar05 draws a four-cornered polygon whose sides cross, and a quadrilateral and a triangle
// together, red with black outlines, with the alternate fill, at every paint.
#include "graphics/figures.h"
#include "graphics/tulvar05_view.h"

#include <gtest/gtest.h>

namespace tulvar05_test {

using namespace figures;
using namespace tulvar05_view;

TEST(Tulvar05, FillsBothTrianglesAndLeavesTheOverlapWhite)
{
    Pixels shown = ShownPicture(L"tulvar05", Picture);
    ASSERT_GT(shown.Width(), 0);
    int w = shown.Width(), h = shown.Height();

    struct Probe {
        POINT pt;
        COLORREF color;
        const char* where;
    } probes[] = {
        {{30, 50}, kRed, "left triangle of the crossing figure"},
        {{95, 72}, kRed, "right triangle of the crossing figure"},
        {{40, 30}, kWhite, "above the crossing"},
        {{60, 40}, kWhite, "between the triangles' tops"},
        {{20, 50}, kBlack, "left side of the crossing figure"},
        {{155, 40}, kRed, "quadrilateral only"},
        {{180, 85}, kRed, "triangle only, below"},
        {{180, 17}, kRed, "triangle only, above"},
        {{185, 45}, kWhite, "both figures"},
        {{150, 80}, kWhite, "beside both figures"},
        {{150, 20}, kBlack, "a corner of the quadrilateral"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(shown.At(p.pt.x, p.pt.y), p.color) << p.where;

    // Across the middle of the second drawing: red, a black side, white inside both, black, red.
    EXPECT_GE(shown.CountColor({149, 45, 170, 46}, kRed), 18);
    EXPECT_EQ(shown.CountColor({174, 45, 188, 46}, kWhite), 14);
    EXPECT_GT(shown.CountColor({168, 45, 175, 46}, kBlack), 0);
    EXPECT_GT(shown.CountColor({187, 45, 193, 46}, kBlack), 0);
    // Only red, black and white, and nothing beyond x = 210 and y = 100.
    EXPECT_EQ(shown.CountColor({0, 0, w, h}, kRed) + shown.CountColor({0, 0, w, h}, kBlack) +
                  shown.CountColor({0, 0, w, h}, kWhite),
              w * h);
    EXPECT_EQ(shown.CountNot({211, 0, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 101, w, h}, kWhite), 0);
}

}  // namespace tulvar05_test
