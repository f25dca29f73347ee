// tulvar03 draws six overlapping squares with a one-pixel red outline: solid green, four hatch
// brushes and a hollow one, at every paint.
#include "graphics/figures.h"
#include "graphics/tulvar03_view.h"

#include <gtest/gtest.h>

namespace tulvar03_test {

using namespace figures;
using namespace tulvar03_view;

namespace {

// How the pixels of `color` in `area` continue: the share of them whose neighbour at (dx, dy)
// has the colour too, among those whose neighbour lies in the area.
double Continues(const Pixels& p, const RECT& area, COLORREF color, int dx, int dy)
{
    int inked = 0, continued = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            POINT next = {x + dx, y + dy};
            if (p.At(x, y) != color || !PtInRect(&area, next))
                continue;
            ++inked;
            continued += p.At(next.x, next.y) == color;
        }
    return inked ? (double)continued / inked : 0;
}

}  // namespace

TEST(Tulvar03, DrawsSixSquaresWithTheirBrushesAndOneRedOutline)
{
    Pixels shown = ShownPicture(L"tulvar03", Picture);
    ASSERT_GT(shown.Width(), 0);
    int w = shown.Width(), h = shown.Height();
    ASSERT_GE(w, 360);
    ASSERT_GE(h, 360);

    // Square 1 is solid green inside its outline, where square 2 does not cover it.
    EXPECT_EQ(shown.CountColor({11, 11, 99, 50}, kGreen), 88 * 39);
    EXPECT_EQ(shown.CountColor({11, 50, 50, 99}, kGreen), 39 * 49);

    // Squares 2 to 5: only the hatch colour and white where the next square does not cover
    // them, with lines in the hatch's directions.
    struct Hatch {
        RECT band;  // inside the square, above the next one
        COLORREF color;
        double right, down, downRight, upRight;  // expected share of continuing ink, or -1
    } hatches[] = {
        {{51, 51, 149, 100}, kRed, -1, -1, 0, 1},  // "/"
        {{101, 101, 199, 150}, kBlue, -1, -1, 1, 0},  // "\"
        {{151, 151, 249, 200}, kMagenta, -1, -1, -1, -1},  // "+"
        {{201, 201, 299, 250}, kYellow, -1, -1, -1, -1},  // "x"
    };
    for (const Hatch& hatch : hatches) {
        SCOPED_TRACE(testing::Message() << "hatch of colour 0x" << std::hex << hatch.color);
        const RECT& b = hatch.band;
        int area = (b.right - b.left) * (b.bottom - b.top);
        int inked = shown.CountColor(b, hatch.color);
        EXPECT_EQ(inked + shown.CountColor(b, kWhite), area);
        EXPECT_GT(inked, area / 10);
        EXPECT_LT(inked, area / 2);
        if (hatch.downRight >= 0) {
            EXPECT_EQ(Continues(shown, b, hatch.color, 1, 1), hatch.downRight);
            EXPECT_EQ(Continues(shown, b, hatch.color, 1, -1), hatch.upRight);
        }
    }
    // The cross hatch runs along rows and columns, the diagonal cross along both diagonals.
    RECT cross = hatches[2].band, diagonal = hatches[3].band;
    EXPECT_GT(Continues(shown, cross, kMagenta, 1, 0), 0.4);
    EXPECT_GT(Continues(shown, cross, kMagenta, 0, 1), 0.4);
    EXPECT_LT(Continues(shown, cross, kMagenta, 1, 1), 0.3);
    EXPECT_GT(Continues(shown, diagonal, kYellow, 1, 1), 0.4);
    EXPECT_GT(Continues(shown, diagonal, kYellow, 1, -1), 0.4);
    EXPECT_LT(Continues(shown, diagonal, kYellow, 1, 0), 0.3);

    // The red outlines: square 1 where nothing covers it; each later square covers the corner of
    // the one before, outline included.
    EXPECT_EQ(shown.CountColor({10, 10, 100, 11}, kRed), 90);
    EXPECT_EQ(shown.CountColor({10, 10, 11, 100}, kRed), 90);
    EXPECT_EQ(shown.CountColor({99, 10, 100, 50}, kRed), 40);
    for (int i = 1; i < 4; ++i) {
        const Square& s = kSquares[i];
        int right = s.left + s.size - 1;
        SCOPED_TRACE(testing::Message() << "square " << i + 1);
        EXPECT_EQ(shown.CountColor({s.left, s.left, right + 1, s.left + 1}, kRed), 100);
        EXPECT_EQ(shown.CountColor({right, s.left, right + 1, s.left + 50}, kRed), 50);
        EXPECT_EQ(shown.CountColor({right, s.left + 51, right + 1, right + 1}, kRed), 0);
    }

    // Square 6 is hollow: the whole outline of square 5 stays, its own outline is red too, the yellow hatch of square 5 stays in the
    // overlap, and the rest of its inside is white.
    EXPECT_EQ(shown.CountColor({299, 200, 300, 300}, kRed), 100);
    EXPECT_EQ(shown.CountColor({200, 299, 300, 300}, kRed), 100);
    EXPECT_EQ(shown.CountColor({250, 250, 350, 251}, kRed), 100);
    EXPECT_EQ(shown.CountColor({250, 349, 350, 350}, kRed), 100);
    EXPECT_EQ(shown.CountColor({250, 250, 251, 350}, kRed), 100);
    EXPECT_EQ(shown.CountColor({349, 250, 350, 350}, kRed), 100);
    int overlapYellow = shown.CountColor({251, 251, 299, 299}, kYellow);
    EXPECT_GT(overlapYellow, 48 * 48 / 10);
    EXPECT_EQ(overlapYellow + shown.CountColor({251, 251, 299, 299}, kWhite), 48 * 48);
    EXPECT_EQ(shown.CountNot({300, 251, 349, 349}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({251, 300, 349, 349}, kWhite), 0);

    // Nothing beyond 350.
    EXPECT_EQ(shown.CountNot({350, 0, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 350, w, h}, kWhite), 0);
}

}  // namespace tulvar03_test
