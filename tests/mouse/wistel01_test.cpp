// wistel01 shows "(x = X, y = Y) Capture = 有り|無し" at the top left of its window: the pointer's
// position and whether the window holds the mouse capture, taken on a left press and given back on
// the release. Input is real; the line is compared with the same line drawn by the test.
#include "harness.h"
#include "pointer.h"
#include "mouse/wistel01_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace wistel01_test {

using namespace harness;
using namespace wistel01_view;

namespace {

class Wistel01 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer waits in a corner of the screen, away from where the window appears, so
        // that the line shows its first text until the test moves the pointer.
        int right = GetSystemMetrics(SM_CXSCREEN) - 1, bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
        SetCursorPos(right, bottom);
        ASSERT_TRUE(WaitFor([&] {
            POINT pt;
            GetCursorPos(&pt);
            return pt.x == right && pt.y == bottom;
        }));
        program_ = std::make_unique<Program>(L"wistel01");
        hwnd_ = program_->MainWindow(L"wistel01");
        ASSERT_TRUE(hwnd_);
        mouse_.emplace(hwnd_);
        ASSERT_TRUE(Shows(0, 0, false)) << "the line at start";
        // A known place with room around it on every side.
        SetWindowPos(hwnd_, NULL, 200, 150, 500, 350, SWP_NOZORDER);
        ASSERT_TRUE(BringToFront(hwnd_));
    }

    ::testing::AssertionResult Shows(int x, int y, bool capture)
    {
        return ShowsLine(hwnd_, x, y, capture);
    }
    void MoveTo(int x, int y)
    {
        EXPECT_TRUE(mouse_->MoveTo(x, y)) << "pointer to " << x << "," << y;
    }
    void Button(bool down) { mouse_->Button(down); }

    std::unique_ptr<Program> program_;
    HWND hwnd_ = NULL;
    std::optional<Mouse> mouse_;
};

TEST_F(Wistel01, StartsWithOriginAndNoCaptureInTheTopLeftCorner)
{
    // The line was checked in SetUp; the rest of the client area is the white background, and a
    // repaint copies the same line again.
    CoverAndUncover(hwnd_);
    EXPECT_TRUE(Shows(0, 0, false));
    Pixels shown = CaptureClient(hwnd_);
    RECT below = {0, kLineHeight, shown.Width(), shown.Height()};
    RECT right = {kLineWidth, 0, shown.Width(), kLineHeight};
    EXPECT_EQ(shown.CountNot(below, RGB(255, 255, 255)), 0);
    EXPECT_EQ(shown.CountNot(right, RGB(255, 255, 255)), 0);
}

TEST_F(Wistel01, MovesWithoutTheButtonFollowThePointerOnlyInside)
{
    MoveTo(120, 85);
    EXPECT_TRUE(Shows(120, 85, false));
    MoveTo(7, 300);
    EXPECT_TRUE(Shows(7, 300, false));
    // Outside the window, without the capture, the line keeps its last text.
    MoveTo(-30, 300);
    MoveTo(-60, 20);
    EXPECT_TRUE(Shows(7, 300, false));
}

TEST_F(Wistel01, CaptureFollowsThePointerOutsideUntilTheRelease)
{
    MoveTo(120, 85);
    Button(true);
    ASSERT_TRUE(Shows(120, 85, true));
    // Held: left of and above the window the coordinates are negative, right of it beyond the
    // client area.
    MoveTo(-25, 60);
    EXPECT_TRUE(Shows(-25, 60, true));
    MoveTo(40, -15);
    EXPECT_TRUE(Shows(40, -15, true));
    SIZE client = ClientSize(hwnd_);
    MoveTo(client.cx + 30, client.cy + 12);
    EXPECT_TRUE(Shows(client.cx + 30, client.cy + 12, true));
    MoveTo(-40, 70);
    EXPECT_TRUE(Shows(-40, 70, true));

    // The release outside still reaches the window and gives the capture back.
    Button(false);
    EXPECT_TRUE(Shows(-40, 70, false));
    MoveTo(-70, 90);
    MoveTo(-20, 200);
    EXPECT_TRUE(Shows(-40, 70, false)) << "a move outside changed the line after the release";

    // Back inside, moves show again, and the next press takes the capture again.
    MoveTo(30, 40);
    EXPECT_TRUE(Shows(30, 40, false));
    Button(true);
    EXPECT_TRUE(Shows(30, 40, true));
    Button(false);
    EXPECT_TRUE(Shows(30, 40, false));
}

TEST_F(Wistel01, LineLongerThanTheBitmapIsCutOffAtItsRightEdge)
{
    // No pointer on this screen gets this far from the window: the position comes in a message.
    const int farthest = -32768;
    Pixels whole = Render(2 * kLineWidth, kLineHeight, [&](HDC dc) {
        std::wstring line = Line(farthest, farthest, false);
        TextOutW(dc, 10, 10, line.c_str(), (int)line.size());
    });
    RECT beyond = {kLineWidth, 0, 2 * kLineWidth, kLineHeight};
    ASSERT_GT(whole.CountNot(beyond, RGB(255, 255, 255)), 0) << "the line fits in 300 pixels";

    PostMessageW(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM((WORD)farthest, (WORD)farthest));
    EXPECT_TRUE(Shows(farthest, farthest, false));
    Pixels shown = CaptureClient(hwnd_);
    RECT right = {kLineWidth, 0, shown.Width(), kLineHeight};
    EXPECT_EQ(shown.CountNot(right, RGB(255, 255, 255)), 0) << "ink right of the bitmap";
}

TEST_F(Wistel01, CaptureTakenAwayLeavesTheLineSayingHeldUntilTheRelease)
{
    MoveTo(120, 85);
    Button(true);
    ASSERT_TRUE(Shows(120, 85, true));
    ASSERT_EQ(MouseCaptureOf(hwnd_), hwnd_);
    // The close question disables the window, and a disabled window loses the capture.
    HWND question = OpenCloseQuestion(program_->Pid(), hwnd_, L"確認");
    ASSERT_TRUE(question);
    EXPECT_EQ(MouseCaptureOf(hwnd_), (HWND)NULL) << "the disabled window kept the capture";
    ASSERT_TRUE(AnswerMessageBox(question, IDNO));

    // Moves off the window no longer reach it, while those over it still say "有り"...
    MoveTo(-25, 60);
    EXPECT_TRUE(Shows(120, 85, true)) << "a move off the window reached it";
    MoveTo(30, 40);
    EXPECT_TRUE(Shows(30, 40, true));
    MoveTo(40, -15);
    EXPECT_TRUE(Shows(30, 40, true)) << "a move off the window reached it";
    MoveTo(60, 45);
    EXPECT_TRUE(Shows(60, 45, true));
    // ...until the release over the window, which shows "無し".
    Button(false);
    EXPECT_TRUE(Shows(60, 45, false));
    EXPECT_EQ(MouseCaptureOf(hwnd_), (HWND)NULL);
    MoveTo(-25, 60);
    EXPECT_TRUE(Shows(60, 45, false));
}

}  // namespace

}  // namespace wistel01_test
