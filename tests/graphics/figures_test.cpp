// What tulvar02 to tulvar06 share: each draws a fixed picture at every paint with drawing objects
// it makes for that paint. The picture stays the same after covering, after many repaints and
// when a small client area cuts it off; every object made is freed in its paint; and the answer
// No to the close question leaves the picture as it was.
#include "harness.h"
#include "graphics/tulvar02_view.h"
#include "graphics/tulvar03_view.h"
#include "graphics/tulvar04_view.h"
#include "graphics/tulvar05_view.h"
#include "graphics/tulvar06_view.h"
#include "probe.h"
#include "probe_checks.h"

#include <gtest/gtest.h>

namespace figures_test {

using namespace harness;

namespace {

struct Figures {
    const wchar_t* program;  // also its class name
    PictureFn picture;
    SIZE small;  // a client area that cuts the picture off
    std::vector<std::string> creators;  // the functions that make its drawing objects
    // The DC has its own objects back when EndPaint releases it (tulvar02 deletes its last pen
    // only after EndPaint, while the released DC still held it).
    bool restoredBeforeEndPaint;
};

void PrintTo(const Figures& f, std::ostream* os)
{
    *os << Utf8(f.program);
}

const Figures kFigures[] = {
    {L"tulvar02", tulvar02_view::Picture, {200, 70}, {"CreatePen"}, false},
    {L"tulvar03", tulvar03_view::Picture, {280, 170},
     {"CreatePen", "CreateSolidBrush", "CreateHatchBrush"}, true},
    {L"tulvar04", tulvar04_view::Picture, {150, 80}, {"CreatePen", "CreateSolidBrush"}, true},
    {L"tulvar05", tulvar05_view::Picture, {170, 60}, {"CreateSolidBrush"}, true},
    {L"tulvar06", tulvar06_view::Picture, {200, 70}, {"CreatePen"}, true},
};

class TulvarFigures : public testing::TestWithParam<Figures> {};

}  // namespace

TEST_P(TulvarFigures, SamePictureAfterCoveringResizingAndRepaintsEveryObjectFreed)
{
    const Figures& f = GetParam();
    Probe probe(PaintObjectCalls(f.creators));
    Program program(f.program, {.probe = &probe});
    HWND hwnd = StartAndWaitForPicture(program, f.program, f.picture);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(probe.Attached());
    ExpectSteadyPicture(hwnd, f.picture, f.small);
    EXPECT_TRUE(program.IsRunning());
    std::vector<std::vector<std::string>> made =
        ExpectPaintObjectsFreed(probe.Calls(), f.restoredBeforeEndPaint);
    // The recording saw the paints, each with the objects it made.
    EXPECT_GE(made.size(), 300u) << "paints recorded";
    for (const std::vector<std::string>& paint : made)
        EXPECT_FALSE(paint.empty()) << "a paint that made no object";

    // No at the close question (its wording is the shell's) keeps the picture.
    RequestClose(hwnd);
    MessageBoxInfo question = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(question.hwnd) << DescribeWindows(program.Pid());
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDNO));
    CoverAndUncover(hwnd);
    EXPECT_TRUE(ShowsPicture(hwnd, f.picture)) << "after the answer No";
}

INSTANTIATE_TEST_SUITE_P(Programs, TulvarFigures, testing::ValuesIn(kFigures),
                         [](const testing::TestParamInfo<Figures>& info) {
                             return Utf8(info.param.program);
                         });

}  // namespace figures_test
