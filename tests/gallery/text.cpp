// The text programs: koppel01x's line, drawn once and erased by any repaint, and daskel01's one
// name in three created fonts.
#include "harness.h"
#include "gallery.h"
#include "text/daskel01_view.h"
#include "text/koppel01x_view.h"

#include <gtest/gtest.h>

using namespace harness;
using gallery::kConfirmClose;
using gallery::MadeBy;
using gallery::Shot;

TEST(text, koppel01x)
{
    Program program(L"koppel01x");
    HWND hwnd = program.MainWindow(L"koppel01x");
    ASSERT_TRUE(hwnd);
    Pixels line = koppel01x_view::ExpectedWithText(ClientSize(hwnd));
    ASSERT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == line; }) == line);
    MadeBy({"koppel01x.cpp: static void DrawString", "koppel01x.cpp: .pfnAfterShow",
            "shell/shell.cpp: if (shellConfig.pfnAfterShow"});
    Shot(L"koppel01x right after start: the line it drew once through a window DC at (10, 10)",
         {hwnd});

    // The right half of the line's area repainted: erased there, never drawn again.
    RECT ink = line.InkBounds(RGB(255, 255, 255));
    const int cut = (ink.left + ink.right) / 2;
    RECT right = {cut, 0, line.Width(), line.Height()};
    Pixels half = line;
    for (int y = 0; y < half.Height(); ++y)
        for (int x = cut; x < half.Width(); ++x)
            half.Raw()[(size_t)y * half.Width() + x] = 0xFFFFFF;
    Repaint(hwnd, &right);
    ASSERT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == half; }) == half);
    // Its window procedure leaves WM_PAINT to DefWindowProc, which paints nothing but the
    // class's white background.
    MadeBy({"koppel01x.cpp: static LRESULT CALLBACK MainWndProc",
            "shell/shell.cpp: wc.hbrBackground"});
    Shot(L"koppel01x after its right half was repainted: the line is erased there for good",
         {hwnd});

    CoverAndUncover(hwnd);
    ASSERT_TRUE(koppel01x_view::AllWhite(CaptureClientUntil(hwnd, koppel01x_view::AllWhite)));
    MadeBy({"koppel01x.cpp: static LRESULT CALLBACK MainWndProc",
            "shell/shell.cpp: wc.hbrBackground"});
    Shot(L"koppel01x after another window covered it: nothing draws the line again", {hwnd});

    // No question: the window closes at once.
    RequestClose(hwnd);
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(text, daskel01)
{
    Program program(L"daskel01");
    daskel01_view::Started started = daskel01_view::StartAndWaitForLines(program);
    HWND hwnd = started.hwnd;
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(CaptureClient(hwnd) == started.expected);
    MadeBy({"daskel01.cpp: case WM_CREATE:", "daskel01.cpp: static HFONT CreateFaceFont",
            "daskel01.cpp: static void OnPaint"});
    Shot(
        L"daskel01: ヴォルネ in \"HG行書体\", Vorune Astel in \"Fraktur JS\", ヴォルネ in "
        L"\"ＭＳ 明朝\" (here each face is mapped to an installed font of its own)",
        {hwnd});

    HWND question = OpenCloseQuestion(program.Pid(), hwnd, L"終了確認");
    ASSERT_TRUE(question);
    MadeBy({"daskel01.cpp: case WM_CLOSE:", "daskel01.cpp: const ShellConfig shellConfig",
            kConfirmClose});
    gallery::ShotBeside(
        L"daskel01 asks before closing: \"終了してもよろしいですか\", titled \"終了確認\"",
        question, hwnd);
    ASSERT_TRUE(AnswerMessageBox(question, IDNO));

    // No keeps the fonts: a repaint of a larger window draws the same lines with them.
    SetClientSize(hwnd, 420, 200);
    CoverAndUncover(hwnd);
    Pixels wider = daskel01_view::ExpectedLines(ClientSize(hwnd));
    ASSERT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == wider; }) == wider);
    // The fonts are deleted only after Yes.
    MadeBy({"daskel01.cpp: case WM_CLOSE:", "daskel01.cpp: static void OnPaint"});
    Shot(L"daskel01 after No, resized and repainted: the same three fonts draw the lines again",
         {hwnd});

    AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", IDYES);
    EXPECT_EQ(program.WaitExit(), 0u);
}
