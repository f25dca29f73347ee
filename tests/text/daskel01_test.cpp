// daskel01 draws one name in three fonts at y = 0, 60 and 120 on every paint, and asks before
// closing.
#include "harness.h"
#include "text/daskel01_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace daskel01_test {

using namespace harness;
using namespace daskel01_view;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

// The run maps each of the three faces to an installed font of its own (scripts/wine-desktop.sh),
// and none of them to the font that a face that is not installed gets: so a line drawn in a wrong
// face, or in a face whose name is misspelt, does not look like the expected line.
TEST(Daskel01, TheRunTellsTheThreeFacesApart)
{
    struct Face {
        BYTE charSet;
        LPCWSTR name;
    } faces[] = {{SHIFTJIS_CHARSET, L"HG行書体"},
                 {ANSI_CHARSET, L"Fraktur JS"},
                 {SHIFTJIS_CHARSET, L"ＭＳ 明朝"},
                 {SHIFTJIS_CHARSET, L"No Such Face"},
                 {ANSI_CHARSET, L"No Such Face"}};
    std::vector<Pixels> drawn;
    for (const Face& face : faces)
        drawn.push_back(Render(400, 100, [&](HDC dc) {
            HFONT font = MakeFont(face.charSet, face.name);
            HGDIOBJ original = SelectObject(dc, font);
            TextOutW(dc, 0, 0, L"ヴォルネ", 4);
            TextOutW(dc, 0, 50, L"Vorune Astel", 12);
            SelectObject(dc, original);
            DeleteObject(font);
        }));
    // The two names that are not installed may look alike.
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i] == drawn[j])
                << testing::PrintToString(faces[i].name) << " (" << (int)faces[i].charSet
                << ") looks like " << testing::PrintToString(faces[j].name) << " ("
                << (int)faces[j].charSet << ")";
}

TEST(Daskel01, DrawsThreeLinesSixtyPixelsApart)
{
    Program program(L"daskel01");
    Started s = StartAndWaitForLines(program);
    ASSERT_TRUE(s.hwnd);
    // Whatever fonts the mapper chose, each line stands in its own 40-pixel band.
    const Pixels& e = s.expected;
    for (int top : {0, 60, 120})
        ASSERT_GT(e.CountNot({0, top, e.Width(), top + 40}, kWhite), 50) << "line at " << top;
    ASSERT_EQ(e.CountNot({0, 160, e.Width(), e.Height()}, kWhite), 0);
    Pixels shown = CaptureClient(s.hwnd);
    EXPECT_TRUE(shown == e);
    for (int top : {0, 60, 120})
        EXPECT_EQ(shown.CountNot({0, top, e.Width(), top + 40}, kWhite),
                  e.CountNot({0, top, e.Width(), top + 40}, kWhite))
            << "line at " << top;
}

TEST(Daskel01, EveryRepaintDrawsTheSameLines)
{
    Program program(L"daskel01");
    Started s = StartAndWaitForLines(program);
    ASSERT_TRUE(s.hwnd);
    for (int i = 0; i < 3; ++i) {
        CoverAndUncover(s.hwnd);
        Pixels shown = CaptureClientUntil(s.hwnd, [&](const Pixels& p) { return p == s.expected; });
        EXPECT_TRUE(shown == s.expected) << "repaint " << i;
    }
    // A wider window repaints everything, with the same lines.
    SetWindowPos(s.hwnd, NULL, 0, 0, 640, 400, SWP_NOMOVE | SWP_NOZORDER);
    Pixels wider = ExpectedLines(ClientSize(s.hwnd));
    EXPECT_TRUE(CaptureClientUntil(s.hwnd, [&](const Pixels& p) { return p == wider; }) == wider);
}

// No to the close question must not have let go of the fonts: a repaint after it draws the same
// three lines.
TEST(Daskel01, NoToTheCloseQuestionKeepsTheFonts)
{
    Program program(L"daskel01");
    Started s = StartAndWaitForLines(program);
    ASSERT_TRUE(s.hwnd);
    AnswerCloseQuestion(program.Pid(), s.hwnd, L"終了確認", IDNO);
    ASSERT_TRUE(program.IsRunning());
    CoverAndUncover(s.hwnd);
    EXPECT_TRUE(CaptureClientUntil(s.hwnd, [&](const Pixels& p) { return p == s.expected; }) ==
                s.expected);
}

}  // namespace daskel01_test
