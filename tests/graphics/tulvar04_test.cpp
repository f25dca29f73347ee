// tulvar04 draws a pink card with rounded corners and no outline, a blue author line on a white
// band and a blue three-line title straight on the pink, at every paint.
#include "graphics/figures.h"
#include "graphics/tulvar04_view.h"

#include <gtest/gtest.h>

namespace tulvar04_test {

using namespace figures;
using namespace tulvar04_view;

namespace {

const COLORREF kPink = RGB(255, 200, 255);

// The size of a text line in the font a fresh DC has.
SIZE TextSize(const wchar_t* text)
{
    SIZE size = {};
    Render(1, 1, [&](HDC dc) { GetTextExtentPoint32W(dc, text, lstrlenW(text), &size); });
    return size;
}

}  // namespace

TEST(Tulvar04, DrawsTheRoundedCardWithOpaqueAndTransparentText)
{
    Pixels shown = ShownPicture(L"tulvar04", Picture);
    ASSERT_GT(shown.Width(), 0);
    int w = shown.Width(), h = shown.Height();

    // Pink up to the edges of the card, with no outline; white corners and white outside it.
    for (POINT edge : {POINT{20, 80}, POINT{120, 20}, POINT{25, 115}, POINT{215, 80}})
        EXPECT_EQ(shown.At(edge.x, edge.y), kPink) << edge.x << "," << edge.y;
    for (POINT corner : {POINT{20, 20}, POINT{219, 20}, POINT{20, 119}, POINT{219, 119}})
        EXPECT_EQ(shown.At(corner.x, corner.y), kWhite) << corner.x << "," << corner.y;
    EXPECT_EQ(shown.CountColor({0, 0, w, h}, RGB(0, 0, 0)), 0) << "a black outline";
    EXPECT_EQ(shown.CountNot({0, 0, w, 20}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 0, 20, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({220, 0, w, h}, kWhite), 0);
    EXPECT_EQ(shown.CountNot({0, 120, w, h}, kWhite), 0);

    // The author line: centred at the top of its box on a white band as tall as the line, with
    // blue characters and no pink in it; pink around the band.
    SIZE line = TextSize(kAuthor);
    RECT band = {120 - line.cx / 2, 30, 120 - line.cx / 2 + line.cx, 30 + std::min(line.cy, 20L)};
    int bandArea = (band.right - band.left) * (band.bottom - band.top);
    EXPECT_EQ(shown.CountColor(band, kPink), 0);
    EXPECT_GT(shown.CountColor(band, kWhite), bandArea / 2);
    EXPECT_GT(shown.CountColor(band, kBlue), 10);
    EXPECT_EQ(shown.CountColor({30, 30, band.left - 1, 50}, kPink), (band.left - 1 - 30) * 20);
    EXPECT_EQ(shown.CountColor({band.right + 1, 30, 210, 50}, kPink), (210 - band.right - 1) * 20);

    // The title: blue characters straight on the pink, nothing white, in each of its lines.
    RECT title = {30, 50, 210, 110};
    EXPECT_EQ(shown.CountColor(title, kWhite), 0);
    EXPECT_GT(shown.CountColor(title, kPink), 180 * 60 / 2);
    int lineHeight = TextSize(L"W").cy;
    for (int i = 0; i < 3 && 50 + (i + 1) * lineHeight <= 110; ++i)
        EXPECT_GT(shown.CountColor({30, 50 + i * lineHeight, 210, 50 + (i + 1) * lineHeight},
                                   kBlue),
                  10)
            << "title line " << i + 1;
}

}  // namespace tulvar04_test
