// hovask01 shows a box and a picture in a 600 x 400 scene, centred on the screen, and lets the
// user drag either or both with the left button under mouse capture. Drags use real input.
#include "harness.h"
#include "pointer.h"

#include <gtest/gtest.h>

using namespace harness;

namespace {

const int kSceneWidth = 600;
const int kSceneHeight = 400;

// The picture as the program holds it: "MYBMP" loaded from the program's own file.
class Picture {
public:
    Picture()
    {
        module_ = LoadLibraryExW(ProgramPath(L"hovask01").c_str(), NULL,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        bitmap_ = (HBITMAP)LoadImageW(module_, L"MYBMP", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        BITMAP bm = {};
        GetObjectW(bitmap_, sizeof(bm), &bm);
        size_ = {bm.bmWidth, bm.bmHeight};
    }
    ~Picture()
    {
        DeleteObject(bitmap_);
        FreeLibrary(module_);
    }
    HMODULE Module() const { return module_; }
    HBITMAP Bitmap() const { return bitmap_; }
    SIZE Size() const { return size_; }

private:
    HMODULE module_ = NULL;
    HBITMAP bitmap_ = NULL;
    SIZE size_ = {};
};

// The scene with the box's top left at `box` and the picture's at `picture`, drawn by the test.
Pixels Scene(const Picture& picture, POINT box, POINT at)
{
    return Render(kSceneWidth, kSceneHeight, [&](HDC dc) {
        Rectangle(dc, box.x, box.y, box.x + 80, box.y + 40);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.Bitmap());
        BitBlt(dc, at.x, at.y, picture.Size().cx, picture.Size().cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    });
}

class Hovask01 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(picture_.Size().cx, 36);
        hwnd_ = program_.MainWindow(L"hovask01");
        ASSERT_TRUE(hwnd_);
        ASSERT_TRUE(BringToFront(hwnd_));
        ASSERT_TRUE(Shows({10, 10}, {100, 100})) << "the scene at start";
    }
    void TearDown() override
    {
        // A failed test must not leave the button held for the next one.
        SendMouseButton(true, false);
    }

    // The client area shows the scene with the shapes at these places.
    ::testing::AssertionResult Shows(POINT box, POINT at)
    {
        Pixels expected = Scene(picture_, box, at);
        Pixels shown = CaptureClientUntil(hwnd_, [&](const Pixels& p) { return p == expected; });
        if (shown == expected)
            return ::testing::AssertionSuccess();
        shown.SaveBmp(L"hovask01_shown.bmp");
        RECT ink = shown.InkBounds(RGB(255, 255, 255));
        return ::testing::AssertionFailure() << "the shapes are within (" << ink.left << ","
                                             << ink.top << ")-(" << ink.right << ","
                                             << ink.bottom << ")";
    }

    void MoveTo(int x, int y)
    {
        EXPECT_TRUE(MovePointer(hwnd_, x, y)) << "pointer to " << x << "," << y;
    }
    void Button(bool down)
    {
        SendMouseButton(true, down);
        Barrier(hwnd_);
    }
    // Presses at `from`, moves to `to` and releases there.
    void Drag(POINT from, POINT to)
    {
        MoveTo(from.x, from.y);
        Button(true);
        MoveTo(to.x, to.y);
        Button(false);
    }

    Picture picture_;
    Program program_{L"hovask01"};
    HWND hwnd_ = NULL;
};

TEST_F(Hovask01, ClientIs600By400AndCentredOnTheScreen)
{
    EXPECT_EQ(WindowText(hwnd_), L"ミルテアWindowsプログラミング");
    EXPECT_EQ(Style(hwnd_) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    SIZE client = ClientSize(hwnd_);
    EXPECT_EQ(client.cx, kSceneWidth);
    EXPECT_EQ(client.cy, kSceneHeight);
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    EXPECT_EQ(rc.left, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2);
    EXPECT_EQ(rc.top, (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2);
}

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

TEST_F(Hovask01, ClosingDuringADragExitsCleanly)
{
    MoveTo(50, 30);
    Button(true);
    MoveTo(70, 40);
    ASSERT_TRUE(Shows({30, 20}, {100, 100}));

    RequestClose(hwnd_);
    MessageBoxInfo box = WaitForMessageBox(program_.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    EXPECT_TRUE(program_.IsRunning());

    RequestClose(hwnd_);
    box = WaitForMessageBox(program_.Pid());
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program_.WaitExit(), 0u);
}

}  // namespace
