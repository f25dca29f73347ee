// tulvar06 draws an ellipse and a pie with the default pen and brush, then their bounding
// rectangles and the pie's radial lines in red dots, at every paint.
#include "graphics/figures.h"
#include "graphics/tulvar06_view.h"

#include <gtest/gtest.h>

namespace tulvar06_test {

using namespace figures;
using namespace tulvar06_view;

TEST(Tulvar06, DrawsTheEllipseThePieAndTheirConstruction)
{
    Pixels shown = ShownPicture(L"tulvar06", Picture);
    ASSERT_GT(shown.Width(), 0);
    int w = shown.Width(), h = shown.Height();

    // The dotted boxes hide where the figures lie on them; just inside, the ellipse shows near
    // the middle of each side and nowhere near the corners.
    struct Side {
        RECT middle, ends1, ends2;
        const char* name;
    } ellipseSides[] = {
        {{35, 11, 86, 12}, {11, 11, 30, 12}, {91, 11, 109, 12}, "top"},
        {{35, 58, 86, 59}, {11, 58, 30, 59}, {91, 58, 109, 59}, "bottom"},
        {{11, 25, 12, 46}, {11, 11, 12, 19}, {11, 52, 12, 59}, "left"},
        {{108, 25, 109, 46}, {108, 11, 109, 19}, {108, 52, 109, 59}, "right"},
    };
    for (const Side& side : ellipseSides) {
        EXPECT_GT(shown.CountColor(side.middle, kBlack), 0) << "ellipse, " << side.name;
        EXPECT_EQ(shown.CountColor(side.ends1, kBlack), 0) << "ellipse, " << side.name;
        EXPECT_EQ(shown.CountColor(side.ends2, kBlack), 0) << "ellipse, " << side.name;
    }
    // The pie reaches only the top and the left side of its box.
    EXPECT_GT(shown.CountColor({150, 11, 191, 12}, kBlack), 0) << "pie, top";
    EXPECT_GT(shown.CountColor({121, 25, 122, 46}, kBlack), 0) << "pie, left";
    EXPECT_EQ(shown.CountColor({121, 58, 219, 59}, kBlack), 0) << "pie, bottom";
    EXPECT_EQ(shown.CountColor({218, 11, 219, 59}, kBlack), 0) << "pie, right";

    // The wedge left out opens toward the lower right: nothing drawn there.
    EXPECT_EQ(shown.CountNot({180, 40, 215, 58}, kWhite), 0);
    EXPECT_EQ(shown.At(195, 45), kWhite);

    // The red dotted radius lines pass through the two ends of the arc and go on to the radial
    // points, which they stop just short of.
    for (RECT corner : {RECT{214, 23, 220, 30}, RECT{140, 53, 147, 60}}) {
        EXPECT_GT(shown.CountColor(corner, kBlack), 0) << "arc end at " << corner.left;
        EXPECT_GT(shown.CountColor(corner, kRed), 0) << "radius line at " << corner.left;
    }
    EXPECT_GT(shown.CountColor({222, 18, 250, 27}, kRed), 5);
    EXPECT_GT(shown.CountColor({100, 75, 115, 90}, kRed), 3);
    EXPECT_EQ(shown.CountNot({250, 0, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 90, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 60, 100, h}, kWhite), 0);
    EXPECT_EQ(shown.CountColor({0, 0, w, h}, kRed) + shown.CountColor({0, 0, w, h}, kBlack) +
                  shown.CountColor({0, 0, w, h}, kWhite),
              w * h);
}

}  // namespace tulvar06_test
