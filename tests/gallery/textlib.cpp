// The clients of melviolib.dll: melvio01, bound by the loader, and melvio02, which loads the
// library itself and says so when it cannot.
#include "harness.h"
#include "gallery.h"
#include "textlib/melvio02_view.h"
#include "textlib/melviolib_view.h"
#include "remote_memory.h"

#include <gtest/gtest.h>

using namespace melvio02_view;
using namespace melviolib_view;
using gallery::kConfirmClose;
using gallery::MadeBy;
using gallery::Shot;

namespace {

// The expected picture is made for the client size at the moment of the call, so the same check
// serves before and after a resize. The outer comparison decides the result: a capture that never
// matched gives false, not a hang or a pass.
bool ShowsTheLine(HWND hwnd)
{
    Pixels expected = ExpectedText(ClientSize(hwnd));
    return CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == expected; }) == expected;
}

// The program's main window of `className` once it shows the line, with melviolib.dll mapped;
// NULL, with a failure, otherwise.
HWND ShowingTheLine(Program& program, const std::wstring& className)
{
    // EXPECT and not ASSERT, because ASSERT can only return from a void function. The && keeps a
    // NULL window away from ShowsTheLine.
    HWND hwnd = program.MainWindow(className);
    EXPECT_TRUE(hwnd && ShowsTheLine(hwnd)) << "no line";
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
    // HasFailure covers the whole running test, not just this function: a failure recorded earlier
    // would give NULL here too. Both callers therefore call this first, right after starting their
    // program.
    return testing::Test::HasFailure() ? NULL : hwnd;
}

}  // namespace

TEST(textlib, melvio01)
{
    Program program(L"melvio01");
    HWND hwnd = ShowingTheLine(program, L"melvio");
    ASSERT_TRUE(hwnd);
    MadeBy({"melvio01.cpp: case WM_PAINT:", "textlib/melviolib/melviolib.def: MyTextOut @1",
            "textlib/melviolib/melviolib.cpp: BOOL __cdecl MyTextOut"});
    Shot(
        L"melvio01: the line drawn by MyTextOut of melviolib.dll, which the loader bound before "
        L"the program ran",
        {hwnd});

    // The resize comes before the covering, so the line is now compared with a picture made for a
    // client area of 380 by 120.
    SetClientSize(hwnd, 380, 120);
    CoverAndUncover(hwnd);
    ASSERT_TRUE(ShowsTheLine(hwnd));
    MadeBy({"melvio01.cpp: case WM_PAINT:"});
    Shot(L"melvio01 resized, covered and uncovered: every paint draws the line again", {hwnd});

    RequestClose(hwnd);
    MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(question.hwnd);
    MadeBy({"melvio01.cpp: case WM_CLOSE:", "melvio01.cpp: const ShellConfig shellConfig",
            kConfirmClose});
    gallery::ShotBeside(L"melvio01 asks before closing: \"終了確認\", Yes and No, no icon",
                        question.hwnd, hwnd);
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(textlib, melvio02)
{
    {
        // The inner block ends this first run, and destroys its Program, before the copy without
        // the library is started below.
        Program program(L"melvio02");
        HWND hwnd = ShowingTheLine(program, L"melvio02");
        ASSERT_TRUE(hwnd);
        MadeBy({"melvio02.cpp: case WM_CREATE:", "melvio02.cpp: static void BindLibrary",
                "melvio02.cpp: case WM_PAINT:"});
        Shot(
            L"melvio02: the same line, through the MyTextOut that it found in melviolib.dll, "
            L"loaded with LoadLibrary as its window was created",
            {hwnd});

        RequestClose(hwnd);
        MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), hwnd);
        ASSERT_TRUE(question.hwnd);
        MadeBy({"melvio02.cpp: case WM_CLOSE:", kConfirmClose});
        gallery::ShotBeside(
            L"melvio02 asks before closing (\"終了確認\", no icon); Yes frees the library",
            question.hwnd, hwnd);
        ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDYES));
        EXPECT_EQ(program.WaitExit(), 0u);
    }

    // Alone in a folder, without the library: a warning, then the close question, both while
    // the main window is being created and before it was ever shown.
    StartedInOwnFolder started;
    // Only a reference: `started` has to stay in scope for as long as `program` is used, which is
    // to the end of the test.
    Program& program = *started.program;
    MessageBoxInfo warning = WaitForLibraryWarning(program.Pid());
    ASSERT_TRUE(warning.hwnd);
    MadeBy({"melvio02.cpp: if (hLib == NULL) {"});
    Shot(L"melvio02 without melviolib.dll: \"dll読み込み失敗\", before its window ever shows",
         {warning.hwnd});
    ASSERT_TRUE(AnswerMessageBox(warning.hwnd, IDOK));

    // The main window exists by now but is not visible, so the owner of the question is looked up
    // as a hidden window.
    MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), HiddenMainWindow(program.Pid()));
    ASSERT_TRUE(question.hwnd);
    // Checked while the question is still open and unanswered, so it proves that both boxes came
    // before the window was first shown.
    ASSERT_FALSE(MainWindowShown(program.Pid()));
    MadeBy({"melvio02.cpp: if (hLib == NULL) {", "melvio02.cpp: case WM_CLOSE:", kConfirmClose});
    Shot(L"melvio02 without the library, after OK: it asks at once whether to close",
         {question.hwnd});
    // No lets the start go on, and only then can the test wait for the main window in the ordinary
    // way.
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDNO));

    HWND hwnd = program.MainWindow(L"melvio02");
    ASSERT_TRUE(hwnd);
    // AllWhite is used twice: as the condition to wait for and as the verdict on the picture that
    // came back, so a wait that ran out still fails.
    ASSERT_TRUE(AllWhite(CaptureClientUntil(hwnd, AllWhite)));
    MadeBy({"melvio02.cpp: case WM_PAINT:"});
    Shot(L"melvio02 without the library, after No: its window runs with nothing to draw with",
         {hwnd});
    RequestClose(hwnd);
    // Replaces the answered question from the start; this second one comes from the visible window
    // and is answered Yes to end the program.
    question = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(question.hwnd);
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}
