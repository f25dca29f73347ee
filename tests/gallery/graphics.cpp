// The graphics primitives: random pixels, pen styles, brushes, a rounded card with text,
// polygons, and an ellipse and a pie with their construction lines.
#include "harness.h"
#include "gallery.h"
#include "probe.h"
#include "graphics/tulvar02_view.h"
#include "graphics/tulvar03_view.h"
#include "graphics/tulvar04_view.h"
#include "graphics/tulvar05_view.h"
#include "graphics/tulvar06_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gallery;
using namespace harness;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// At least four in five of the 100000 dots show: few fall on the same pixel.
bool ShowsDots(const Pixels& shown)
{
    return shown.CountNot({0, 0, shown.Width(), shown.Height()}, kWhite) > 80000;
}

}  // namespace

TEST(graphics, tulvar01x)
{
    // Windows makes SetPixelV fail for a point outside the area being painted; Wine does not,
    // so the program's calls fail there as they do on Windows.
    Probe probe({}, {StandIn::SetPixelVFailsOutsideClipping});
    Program program(L"tulvar01x", {.probe = &probe});
    HWND main = program.MainWindow(L"tulvar01");
    ASSERT_TRUE(main);
    // A paint shows on the screen a moment after the program has done it: each picture is
    // looked at until it shows.
    Pixels first = CaptureClientUntil(main, ShowsDots);
    ASSERT_TRUE(ShowsDots(first));
    MadeBy({"tulvar01x.cpp: case WM_CREATE:", "tulvar01x.cpp: static void OnPaint"});
    Shot(L"100000 dots of random colours at random places", {main});

    Repaint(main);
    Pixels second =
        CaptureClientUntil(main, [&](const Pixels& p) { return ShowsDots(p) && !(p == first); });
    ASSERT_TRUE(ShowsDots(second));
    ASSERT_FALSE(second == first) << "the repaint drew the same dots";
    MadeBy({"tulvar01x.cpp: for (int i = 0; i < nDots; i++) {"});
    Shot(L"Repainted: 100000 new dots in another pattern", {main});

    SetClientSize(main, 300, 200);
    ASSERT_EQ(ClientSize(main).cx, 300);
    PlaceAboveCentre(main);
    auto cornerDots = [](const Pixels& p) { return p.CountNot({250, 150, 300, 200}, kWhite); };
    Pixels small = CaptureClientUntil(main, [&](const Pixels& p) { return cornerDots(p) > 1000; });
    ASSERT_GT(cornerDots(small), 1000) << "no dots in the last corner";
    MadeBy({"shell/shell.h: UINT uClassStyle", "tulvar01x.cpp: GetClientRect(hwnd, &rc);"});
    Shot(L"Made small, the window is repainted whole: the dots fill the new size", {main});

    const RECT corner = {10, 10, 60, 60};
    Repaint(main, &corner);
    MadeBy({"tulvar01x.cpp: if (!SetPixelV("});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(
        L"Only a corner repainted: the first dot outside it fails, and the program says so",
        main, L"Error", L"SetPixel Error!"));

    RequestClose(main);  // no question
    EXPECT_EQ(program.WaitExit(), 0u);
}

namespace {

// A program that draws a fixed picture: as drawn, cut off in a small client area, and its
// close question.
struct Figures {
    const wchar_t* program;  // also its class name
    PictureFn picture;
    const wchar_t* drawn;  // the caption of the picture as drawn
    std::vector<std::string> drawnBy;  // lines of its .cpp that draw it, besides OnPaint
    SIZE small;  // a client area that cuts the picture off
    const wchar_t* closeTitle;
};

void ShowFigures(const Figures& f)
{
    Program program(f.program);
    HWND main = program.MainWindow(f.program);
    ASSERT_TRUE(main);
    ASSERT_TRUE(ShowsPicture(main, f.picture)) << "the window shows another picture";
    const std::string source = Utf8(f.program) + ".cpp: ";
    std::vector<std::string> drawnBy = {source + "static void OnPaint"};
    for (const std::string& name : f.drawnBy)
        drawnBy.push_back(source + name);
    MadeBy(drawnBy);
    Shot(f.drawn, {main});

    SetClientSize(main, f.small.cx, f.small.cy);
    ASSERT_EQ(ClientSize(main).cx, f.small.cx);
    ASSERT_EQ(ClientSize(main).cy, f.small.cy);
    PlaceAboveCentre(main);
    ASSERT_TRUE(ShowsPicture(main, f.picture)) << "the small window shows another picture";
    MadeBy(drawnBy);
    Shot(L"The drawing keeps its place and size: a small window cuts it off", {main});

    MadeBy({source + "case WM_CLOSE:", source + "const ShellConfig shellConfig", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(ShotCloseQuestion(L"Closing asks first; Yes ends the program", main,
                                              f.closeTitle, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace

TEST(graphics, tulvar02)
{
    ShowFigures({L"tulvar02", tulvar02_view::Picture,
                 L"Five pens: solid 3 pixels wide, dash, dot, dash-dot and dash-dot-dot",
                 {"static const struct {"}, {200, 70}, L"終了確認"});
}

TEST(graphics, tulvar03)
{
    ShowFigures({L"tulvar03", tulvar03_view::Picture,
                 L"Six squares, one red pen: a solid brush, four hatch brushes and a hollow one",
                 {"static const struct {"}, {280, 170}, L"確認"});
}

TEST(graphics, tulvar04)
{
    ShowFigures({L"tulvar04", tulvar04_view::Picture,
                 L"A rounded card with no outline: the author line on an opaque white band, "
                 L"the title straight on the pink",
                 {"case WM_CREATE:"}, {150, 80}, L"確認"});
}

TEST(graphics, tulvar05)
{
    ShowFigures({L"tulvar05", tulvar05_view::Picture,
                 L"Polygon with crossing sides, and PolyPolygon: the overlap stays white under "
                 L"the alternate fill",
                 {"static const POINT ptPolygon[]", "static const POINT ptPolyPolygon[]"},
                 {170, 60}, L"確認"});
}

TEST(graphics, tulvar06)
{
    ShowFigures({L"tulvar06", tulvar06_view::Picture,
                 L"An ellipse and a pie, with their bounding boxes and the pie's radii in red "
                 L"dots",
                 {}, {200, 70}, L"確認"});
}
