// hovask01 shows a box and a picture in a 600 x 400 scene, centred on the screen, and lets the
// user drag either or both with the left button under mouse capture. Drags use real input.
#include "harness.h"
#include "mouse/hovask01_view.h"
#include "pointer.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace hovask01_test {

using namespace harness;
using namespace hovask01_view;

namespace {

// Drives a hovask01 window with real input and compares its client area with a scene.
class SceneTest : public ::testing::Test {
protected:
    ::testing::AssertionResult ShowsScene(const Pixels& scene)
    {
        return hovask01_view::ShowsScene(hwnd_, scene);
    }

    void MoveTo(int x, int y)
    {
        EXPECT_TRUE(mouse_->MoveTo(x, y)) << "pointer to " << x << "," << y;
    }
    void Button(bool down) { mouse_->Button(down); }
    // Presses at `from`, moves to `to` and releases there.
    void Drag(POINT from, POINT to)
    {
        EXPECT_TRUE(mouse_->Drag(from, to))
            << "drag from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }

    HWND hwnd_ = NULL;
    std::optional<Mouse> mouse_;
};

class Hovask01 : public SceneTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(picture_.Size().cx, 36);
        hwnd_ = program_.MainWindow(L"hovask01");
        ASSERT_TRUE(hwnd_);
        mouse_.emplace(hwnd_);
        ASSERT_TRUE(BringToFront(hwnd_));
        ASSERT_TRUE(Shows({10, 10}, {100, 100})) << "the scene at start";
    }

    // The client area shows the scene with the shapes at these places.
    ::testing::AssertionResult Shows(POINT box, POINT at)
    {
        return ShowsScene(Scene(picture_, box, at));
    }

    // Starts dragging the box from (50, 30) and leaves it at (30, 20), the pointer at (70, 40).
    void StartBoxDrag()
    {
        MoveTo(50, 30);
        Button(true);
        MoveTo(70, 40);
        ASSERT_TRUE(Shows({30, 20}, {100, 100}));
        ASSERT_EQ(MouseCaptureOf(hwnd_), hwnd_) << "the drag holds the capture";
    }

    // After the capture was taken away from the drag of StartBoxDrag: moves over the window go on
    // moving the box while the button is down, a move off the client area no longer reaches the
    // window, and a release over the window ends the drag.
    void ExpectDragOnWithoutTheCapture()
    {
        MoveTo(90, 60);
        EXPECT_TRUE(Shows({50, 40}, {100, 100}));
        MoveTo(-1, 30);
        EXPECT_TRUE(Shows({50, 40}, {100, 100})) << "a move off the window moved the box";
        MoveTo(100, 70);
        EXPECT_TRUE(Shows({60, 50}, {100, 100}));
        Button(false);
        MoveTo(300, 200);
        EXPECT_TRUE(Shows({60, 50}, {100, 100})) << "a move after the release moved the box";
        EXPECT_EQ(MouseCaptureOf(hwnd_), (HWND)NULL);
    }

    Picture picture_;
    Program program_{L"hovask01"};
};

TEST_F(Hovask01, ClientIs600By400AndCentredOnTheScreen)
{
    SIZE client = ClientSize(hwnd_);
    EXPECT_EQ(client.cx, kSceneWidth);
    EXPECT_EQ(client.cy, kSceneHeight);
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    EXPECT_EQ(rc.left, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2);
    EXPECT_EQ(rc.top, (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2);
}

// The one check of the picture as the file carries it; the other tests show it as drawn.
TEST_F(Hovask01, PictureIs36By36With24BitsUncompressed)
{
    HRSRC res = FindResourceW(picture_.Module(), L"MYBMP", (LPCWSTR)RT_BITMAP);
    ASSERT_TRUE(res);
    auto* header = (const BITMAPINFOHEADER*)LockResource(LoadResource(picture_.Module(), res));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biWidth, 36);
    EXPECT_EQ(header->biHeight, 36);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(header->biCompression, (DWORD)BI_RGB);
    EXPECT_EQ(header->biClrUsed, 0u);
    EXPECT_EQ(SizeofResource(picture_.Module(), res), sizeof(BITMAPINFOHEADER) + 3888);
}

TEST_F(Hovask01, RepaintCopiesTheWholeScene)
{
    CoverAndUncover(hwnd_);
    EXPECT_TRUE(Shows({10, 10}, {100, 100}));
}

TEST_F(Hovask01, DraggingTheBoxMovesIt)
{
    Drag({50, 30}, {250, 230});
    ASSERT_TRUE(Shows({210, 210}, {100, 100}));
    Pixels shown = CaptureClient(hwnd_);
    EXPECT_EQ(shown.CountNot({10, 10, 90, 50}, RGB(255, 255, 255)), 0) << "old place is white";
    EXPECT_EQ(shown.At(210, 210), RGB(0, 0, 0)) << "outline at the new place";

    // The same works twice in a row: the release ended the first drag.
    Drag({250, 230}, {240, 200});
    EXPECT_TRUE(Shows({200, 180}, {100, 100}));
}

TEST_F(Hovask01, HitTestIsStrictOnTheBoxOutline)
{
    // Left and top outline: no drag.
    Drag({10, 30}, {200, 300});
    Drag({50, 10}, {200, 300});
    EXPECT_TRUE(Shows({10, 10}, {100, 100}));
    // Right and bottom outline (right - 1, bottom - 1): a drag.
    Drag({89, 30}, {99, 30});
    EXPECT_TRUE(Shows({20, 10}, {100, 100}));
    Drag({50, 49}, {50, 59});
    EXPECT_TRUE(Shows({20, 20}, {100, 100}));
    // The picture's own bounds miss too.
    Drag({100, 110}, {300, 300});
    Drag({110, 100}, {300, 300});
    EXPECT_TRUE(Shows({20, 20}, {100, 100}));
    Drag({135, 135}, {145, 145});
    EXPECT_TRUE(Shows({20, 20}, {110, 110}));
}

TEST_F(Hovask01, PressOutsideBothShapesChangesNothing)
{
    Drag({400, 300}, {60, 40});
    EXPECT_TRUE(Shows({10, 10}, {100, 100}));
}

TEST_F(Hovask01, PictureIsDrawnOverTheBoxAndBothMoveTogether)
{
    // The picture dragged onto the box covers it.
    Drag({110, 110}, {70, 40});
    ASSERT_TRUE(Shows({10, 10}, {60, 30}));
    // A press where both lie drags both by the same amounts, over several steps.
    MoveTo(70, 40);
    Button(true);
    MoveTo(170, 100);
    MoveTo(370, 240);
    Button(false);
    ASSERT_TRUE(Shows({310, 210}, {360, 230}));
    // The box dragged last still lies under the picture.
    Drag({320, 220}, {340, 225});
    EXPECT_TRUE(Shows({330, 215}, {360, 230}));
}

TEST_F(Hovask01, ReleaseOutsideTheWindowEndsTheDrag)
{
    MoveTo(50, 30);
    Button(true);
    MoveTo(620, 30);  // beyond the right edge of the window: the capture still reports it
    ASSERT_TRUE(Shows({580, 10}, {100, 100}));
    Button(false);
    // Later moves over the window no longer move the box.
    MoveTo(300, 200);
    MoveTo(100, 300);
    EXPECT_TRUE(Shows({580, 10}, {100, 100}));
}

TEST_F(Hovask01, LeftOfTheWindowReadsAsLargeAndComesBack)
{
    MoveTo(50, 30);
    Button(true);
    // One pixel left of the client area reads as x = 65535: the box leaves far to the right.
    MoveTo(-1, 30);
    EXPECT_TRUE(Shows({65495, 10}, {100, 100}));
    MoveTo(60, 30);
    Button(false);
    EXPECT_TRUE(Shows({20, 10}, {100, 100}));
}

TEST_F(Hovask01, EnlargedWindowShowsTheSceneOnlyInItsTopLeft)
{
    SetClientSize(hwnd_, 760, 500);
    ASSERT_EQ(ClientSize(hwnd_).cx, 760);
    ASSERT_EQ(ClientSize(hwnd_).cy, 500);
    EXPECT_TRUE(Shows({10, 10}, {100, 100})) << "beside and below the scene: white background";
    // Dragged across the scene's right edge, the box is cut off there...
    Drag({50, 30}, {590, 30});
    ASSERT_TRUE(Shows({550, 10}, {100, 100}));
    // ...but a press on its part that is not drawn still takes it.
    Drag({620, 30}, {420, 230});
    EXPECT_TRUE(Shows({350, 210}, {100, 100}));
}

TEST_F(Hovask01, QuestionInTheMiddleOfADragTakesTheCaptureButNotTheDrag)
{
    ASSERT_NO_FATAL_FAILURE(StartBoxDrag());

    HWND question = OpenCloseQuestion(program_.Pid(), hwnd_, L"確認");
    ASSERT_TRUE(question);
    // The question disables the window, and a disabled window loses the capture.
    EXPECT_EQ(MouseCaptureOf(hwnd_), (HWND)NULL) << "the capture while the question is open";
    ASSERT_TRUE(AnswerMessageBox(question, IDNO));
    EXPECT_TRUE(program_.IsRunning());
    EXPECT_TRUE(Shows({30, 20}, {100, 100})) << "after No, the scene as the drag left it";

    ExpectDragOnWithoutTheCapture();

    // Yes in the middle of a drag ends the program with 0.
    MoveTo(100, 70);
    Button(true);
    MoveTo(110, 80);
    ASSERT_TRUE(Shows({70, 60}, {100, 100}));
    AnswerCloseQuestion(program_.Pid(), hwnd_, L"確認", IDYES);
    EXPECT_EQ(program_.WaitExit(), 0u);
}

// A copy of hovask01.exe in `dir` whose picture is named "MYBMQ", so that the program's load of
// "MYBMP" fails. The name is found as the resource directory stores it: a length, then UTF-16.
std::wstring CopyWithoutPicture(const TempDir& dir)
{
    std::wstring copy = dir.File(L"hovask01.exe");
    HANDLE file = CreateFileW(ProgramPath(L"hovask01").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              NULL, OPEN_EXISTING, 0, NULL);
    std::vector<char> bytes(GetFileSize(file, NULL));
    DWORD done = 0;
    ReadFile(file, bytes.data(), (DWORD)bytes.size(), &done, NULL);
    CloseHandle(file);
    const char name[] = "\x05\0M\0Y\0B\0M\0P\0";
    auto at = std::search(bytes.begin(), bytes.end(), name, name + sizeof(name) - 1);
    if (at == bytes.end())
        return copy;
    at[sizeof(name) - 3] = 'Q';
    file = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL);
    WriteFile(file, bytes.data(), (DWORD)bytes.size(), &done, NULL);
    CloseHandle(file);
    return copy;
}

class Hovask01WithoutPicture : public SceneTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReadResource(exe_, (LPCWSTR)RT_BITMAP, L"MYBMP").empty());
        ASSERT_FALSE(ReadResource(exe_, (LPCWSTR)RT_BITMAP, L"MYBMQ").empty());
        hwnd_ = program_.MainWindow(L"hovask01");
        ASSERT_TRUE(hwnd_);
        mouse_.emplace(hwnd_);
        ASSERT_TRUE(BringToFront(hwnd_));
    }
    // The scene with the box alone, its top left at `box`.
    ::testing::AssertionResult ShowsBox(POINT box)
    {
        return ShowsScene(Render(kSceneWidth, kSceneHeight, [&](HDC dc) {
            Rectangle(dc, box.x, box.y, box.x + 80, box.y + 40);
        }));
    }

    TempDir dir_;
    std::wstring exe_ = CopyWithoutPicture(dir_);
    Program program_{L"hovask01", [this] {
                         Program::Options options;
                         options.exePath = exe_;
                         return options;
                     }()};
};

TEST_F(Hovask01WithoutPicture, ShowsAndDragsTheBoxAlone)
{
    EXPECT_TRUE(ShowsBox({10, 10})) << "the scene at start";
    // Where the picture would lie there is nothing to take.
    Drag({110, 110}, {300, 250});
    EXPECT_TRUE(ShowsBox({10, 10}));
    EXPECT_EQ(MouseCaptureOf(hwnd_), (HWND)NULL);
    Drag({50, 30}, {150, 130});
    EXPECT_TRUE(ShowsBox({110, 110}));
    AnswerCloseQuestion(program_.Pid(), hwnd_, L"確認", IDYES);
    EXPECT_EQ(program_.WaitExit(), 0u);
}

}  // namespace

}  // namespace hovask01_test
