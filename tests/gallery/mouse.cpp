// The mouse programs, driven with real input: hovask01's drags under mouse capture, and
// wistel01's line telling where the pointer is and whether the window holds the capture.
#include "harness.h"
#include "gallery.h"
#include "mouse/hovask01_view.h"
#include "mouse/wistel01_view.h"
#include "pointer.h"

#include <gtest/gtest.h>


using namespace harness;
using gallery::kConfirmClose;
using gallery::MadeBy;
using gallery::Shot;

// The drags run on from one another: each expected position follows from where the step before
// left the shapes, so a step changed here changes the numbers below it. A shape keeps the distance
// between its position and the point where it was pressed.
TEST(mouse, hovask01)
{
    hovask01_view::Picture picture;
    // The expected scenes are drawn from this picture, so a failed load is caught before the
    // program is compared with them.
    ASSERT_GT(picture.Size().cx, 0);
    Program program(L"hovask01");
    HWND hwnd = program.MainWindow(L"hovask01");
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(BringToFront(hwnd));
    auto shows = [&](POINT box, POINT at) {
        // The first point is the box's position and the second the picture's; the window is
        // compared with a whole scene drawn from both.
        return hovask01_view::ShowsScene(hwnd, hovask01_view::Scene(picture, box, at));
    };
    ASSERT_TRUE(shows({10, 10}, {100, 100}));
    MadeBy({"hovask01.cpp: static void OnCreate", "hovask01.rc: MYBMP BITMAP",
            "hovask01.cpp: static void DrawScene"});
    Shot(L"hovask01 at start: the box and the picture \"MYBMP\" in its 600 x 400 scene", {hwnd});

    Mouse mouse(hwnd);
    // The press lies 40 right of and 20 below the box's position (10, 10). With the pointer at
    // (250, 180) the box is therefore at (210, 160), and the picture has not moved.
    ASSERT_TRUE(mouse.MoveTo(50, 30));
    mouse.Button(true);
    ASSERT_TRUE(mouse.MoveTo(250, 180));
    ASSERT_TRUE(shows({210, 160}, {100, 100}));
    ASSERT_EQ(MouseCaptureOf(hwnd), hwnd);
    MadeBy({"hovask01.cpp: static BOOL StartDrag", "hovask01.cpp: static void DragStep"});
    gallery::ShotWithPointer(
        L"hovask01 in the middle of a drag: the box follows the pointer, the window holds the "
        L"capture",
        {hwnd});

    // Beyond the window's right edge the capture still brings the moves.
    ASSERT_TRUE(mouse.MoveTo(620, 180));
    // The same offset holds out here: 620 - 40 = 580 and 180 - 20 = 160. The scene is 600 wide, so
    // 20 columns of the box remain visible.
    ASSERT_TRUE(shows({580, 160}, {100, 100}));
    MadeBy({"hovask01.cpp: SetCapture(hwnd);", "hovask01.cpp: case WM_MOUSEMOVE:",
            "hovask01.cpp: static void OnPaint"});
    gallery::ShotWithPointer(
        L"hovask01 with the pointer dragged out past the right edge: the box follows it there, "
        L"cut off at the scene's edge",
        {hwnd});
    // The release is input, which the window takes after the barrier's message: wait for it.
    mouse.Button(false);
    ASSERT_TRUE(WaitFor([&] { return MouseCaptureOf(hwnd) == NULL; }, kWait));

    // First the picture moves: pressed 18 in from (100, 100), it ends at (300, 160). The box is
    // then gripped at x = 590, inside the strip still visible, 10 and 20 from its position, and
    // ends at (320, 160).
    ASSERT_TRUE(mouse.Drag({118, 118}, {318, 178}));
    ASSERT_TRUE(mouse.Drag({590, 180}, {330, 180}));
    ASSERT_TRUE(shows({320, 160}, {300, 160}));
    MadeBy({"hovask01.cpp: static void DrawScene"});
    Shot(L"hovask01 with the box dragged onto the picture: the picture is still drawn over it",
         {hwnd});

    // A press where both lie drags both; the close question in the middle takes the capture.
    ASSERT_TRUE(mouse.MoveTo(330, 180));
    mouse.Button(true);
    // The press at (330, 180) is (10, 20) from the box and (30, 20) from the picture, so at (290,
    // 60) they stand at (280, 40) and (260, 40).
    ASSERT_TRUE(mouse.MoveTo(290, 60));
    ASSERT_TRUE(shows({280, 40}, {260, 40}));
    HWND question = OpenCloseQuestion(program.Pid(), hwnd, L"確認");
    ASSERT_TRUE(question);
    // The button is still down here, so it is the question and not a release that ended the
    // capture. The cast makes both sides of the comparison window handles.
    ASSERT_EQ(MouseCaptureOf(hwnd), (HWND)NULL);
    MadeBy({"hovask01.cpp: case WM_CLOSE:", kConfirmClose});
    gallery::ShotBeside(
        L"hovask01 asked to close in the middle of a drag of both shapes: \"確認\"; the "
        L"question took the capture",
        question, hwnd);
    ASSERT_TRUE(AnswerMessageBox(question, IDNO));
    // The real button has to come up again, or it would stay pressed for whatever runs next. With
    // the drag already over, the release must leave both shapes where they were, which the next
    // line checks.
    mouse.Button(false);
    ASSERT_TRUE(shows({280, 40}, {260, 40}));

    AnswerCloseQuestion(program.Pid(), hwnd, L"確認", IDYES);
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(mouse, wistel01)
{
    // The pointer waits in a corner, away from where the window appears, so that the line shows
    // its first text.
    ASSERT_TRUE(
        MovePointerOnScreen(POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}));
    Program program(L"wistel01");
    HWND hwnd = program.MainWindow(L"wistel01");
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, 0, 0, false));
    // The left edge at x = 200 leaves room on the screen for the pointer positions left of the
    // window that come later, down to client x = -60.
    SetWindowPos(hwnd, NULL, 200, 150, 500, 350, SWP_NOZORDER);
    ASSERT_TRUE(BringToFront(hwnd));
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, 0, 0, false));
    MadeBy({"wistel01.cpp: static void OnCreate", "wistel01.cpp: static void WriteStatusLine"});
    Shot(L"wistel01 at start: \"(x = 0, y = 0) Capture = 無し\" until the pointer moves over it",
         {hwnd});

    Mouse mouse(hwnd);
    ASSERT_TRUE(mouse.MoveTo(120, 85));
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, 120, 85, false));
    MadeBy({"wistel01.cpp: case WM_MOUSEMOVE:"});
    gallery::ShotWithPointer(
        L"wistel01 with the pointer over it and no button held: its position, Capture = 無し",
        {hwnd});

    mouse.Button(true);
    ASSERT_TRUE(mouse.MoveTo(-25, 60));
    // Client coordinates left of the window are negative and arrive in 16 bits: without the cast
    // to short, -25 would be read as 65511.
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, -25, 60, true));
    ASSERT_EQ(MouseCaptureOf(hwnd), hwnd);
    MadeBy({"wistel01.cpp: case WM_LBUTTONDOWN:", "wistel01.cpp: int x = (short)LOWORD(lParam);"});
    gallery::ShotWithPointer(
        L"wistel01 with the left button held and the pointer left of the window: the capture "
        L"brings the moves, x < 0, Capture = 有り",
        {hwnd});

    mouse.Button(false);
    // The release happens where the pointer already was, so the position stays and just the
    // capture part of the line changes.
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, -25, 60, false));
    ASSERT_TRUE(mouse.MoveTo(-60, 200));
    // The pointer is now at (-60, 200), yet the line must still give (-25, 60): with no capture
    // the window hears nothing of a move outside it.
    ASSERT_TRUE(wistel01_view::ShowsLine(hwnd, -25, 60, false));
    MadeBy({"wistel01.cpp: case WM_LBUTTONUP:"});
    gallery::ShotWithPointer(
        L"wistel01 after the release outside: the release reached it, and without the capture "
        L"moves outside no longer do",
        {hwnd});

    HWND question = OpenCloseQuestion(program.Pid(), hwnd, L"確認");
    ASSERT_TRUE(question);
    MadeBy({"wistel01.cpp: case WM_CLOSE:", kConfirmClose});
    gallery::ShotBeside(
        L"wistel01 asks before closing: \"終了してもよろしいですか\", titled \"確認\"", question,
        hwnd);
    ASSERT_TRUE(AnswerMessageBox(question, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}
