// daskel01 draws one name in three fonts at y = 0, 60 and 120 on every paint, and asks before
// closing.
#include "daskel01_view.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace daskel01_test {

using namespace harness;
using namespace daskel01;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

TEST(Daskel01, MainWindowHasItsClassTitleStyleAndIcon)
{
    Program program(L"daskel01");
    HWND hwnd = program.MainWindow(L"daskel01");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WindowText(hwnd), L"ミルテアFont");
    EXPECT_EQ(Style(hwnd) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);
}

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

TEST(Daskel01, CloseAsksAndNoKeepsWindowAndFonts)
{
    Program program(L"daskel01");
    Started s = StartAndWaitForLines(program);
    ASSERT_TRUE(s.hwnd);

    RequestClose(s.hwnd);
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"終了確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    EXPECT_EQ(box.owner, s.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));

    // The fonts were not deleted: a repaint after No draws the same three lines.
    EXPECT_TRUE(program.IsRunning());
    CoverAndUncover(s.hwnd);
    EXPECT_TRUE(CaptureClientUntil(s.hwnd, [&](const Pixels& p) { return p == s.expected; }) ==
                s.expected);

    // The next request asks again; Yes ends the program with 0.
    RequestClose(s.hwnd);
    box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Daskel01, SecondCopyRunsBesideTheFirst)
{
    Program first(L"daskel01");
    Program second(L"daskel01");
    ASSERT_TRUE(first.MainWindow(L"daskel01"));
    HWND hwndSecond = second.MainWindow(L"daskel01");
    ASSERT_TRUE(hwndSecond);
    RequestClose(hwndSecond);
    MessageBoxInfo box = WaitForMessageBox(second.Pid());
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_TRUE(first.IsRunning());
}

}  // namespace daskel01_test
