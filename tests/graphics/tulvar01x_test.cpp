// tulvar01x sets 100000 dots of random colours at every paint, drawn from the C library's
// generator that it seeds with the time at start. The test replays that generator, so it knows
// every dot of every paint; a paint of only part of the window stops at the first dot outside it
// with "SetPixel Error!".
#include "drawing.h"
#include "setpixel_clip.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

namespace tulvar01x_test {

using namespace harness;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const int kDots = 100000;
const long long kDrawsPerPaint = 5LL * kDots;

// The generator's state as a count of draws since it was seeded.
struct Stream {
    unsigned seed = 0;
    long long draws = 0;
};

struct Dot {
    int x, y;
    COLORREF color;
};

// Replays the program's generator from `stream`.
class Replay {
public:
    explicit Replay(const Stream& stream)
    {
        srand(stream.seed);
        for (long long i = 0; i < stream.draws; ++i)
            rand();
    }
    Dot Next(SIZE client)
    {
        Dot d;
        d.x = rand() % client.cx;
        d.y = rand() % client.cy;
        int red = rand() % 256, green = rand() % 256, blue = rand() % 256;
        d.color = RGB(red, green, blue);
        return d;
    }
};

// The dots of one whole paint that starts at `stream`, drawn by the test on white.
Pixels FullPaint(const Stream& stream, SIZE client)
{
    return Render(client.cx, client.cy, [&](HDC dc) {
        Replay replay(stream);
        for (int i = 0; i < kDots; ++i) {
            Dot d = replay.Next(client);
            SetPixelV(dc, d.x, d.y, d.color);
        }
    });
}

Stream After(Stream s, long long paints)
{
    s.draws += paints * kDrawsPerPaint;
    return s;
}

// Waits until the window shows one whole paint of a seed in [from, to], one of the first few
// paints; returns the stream that the next paint will start from, or seed 0 if none.
Stream FindShownPaint(HWND hwnd, time_t from, time_t to)
{
    SIZE client = ClientSize(hwnd);
    struct Candidate {
        Stream start;
        Pixels picture;
    };
    std::vector<Candidate> candidates;
    for (time_t t = from; t <= to; ++t)
        for (int paints = 0; paints < 5; ++paints) {
            Stream s = After({(unsigned)t, 0}, paints);
            candidates.push_back({s, FullPaint(s, client)});
        }
    Stream found;
    Pixels shown = CaptureClientUntil(hwnd, [&](const Pixels& p) {
        for (const Candidate& c : candidates)
            if (p == c.picture) {
                found = After(c.start, 1);
                return true;
            }
        return false;
    });
    if (found.seed == 0)
        for (const Candidate& c : candidates) {
            int differ = 0;
            for (int y = 0; y < shown.Height(); ++y)
                for (int x = 0; x < shown.Width(); ++x)
                    differ += shown.At(x, y) != c.picture.At(x, y);
            ADD_FAILURE() << "seed " << c.start.seed << " draw " << c.start.draws << ": "
                          << differ << " pixels differ";
        }
    return found;
}

struct Started {
    HWND hwnd = NULL;
    Stream next;  // where the next paint's draws start
};

Started Start(Program& program, time_t before)
{
    Started s;
    s.hwnd = program.MainWindow(L"tulvar01");
    if (!s.hwnd)
        return s;
    // From here on a pixel outside the area being painted fails, as it does on Windows. Until
    // now every paint, whole or not, has taken all its draws, since no pixel failed.
    EXPECT_TRUE(FailSetPixelOutsideClipping(program.Handle()));
    Repaint(s.hwnd);
    s.next = FindShownPaint(s.hwnd, before, time(NULL));
    return s;
}

bool ShowsFullPaint(HWND hwnd, const Stream& stream)
{
    Pixels want = FullPaint(stream, ClientSize(hwnd));
    return CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == want; }) == want;
}

}  // namespace

TEST(Tulvar01x, WholePaintIsTheSeededDotsOverTheWholeClientArea)
{
    time_t before = time(NULL);
    Program program(L"tulvar01x");
    Started s = Start(program, before);
    ASSERT_TRUE(s.hwnd);
    ExpectMainWindow(s.hwnd, L"tulvar01", L"ミルテアグラフィックス");
    ASSERT_NE(s.next.seed, 0u) << "the window shows no paint of a seed taken at start";

    // Dots everywhere, up to the last column and row, and nowhere else on the window.
    Pixels shown = CaptureClient(s.hwnd);
    int w = shown.Width(), h = shown.Height();
    EXPECT_GT(shown.CountNot({0, 0, w, h}, kWhite), kDots * 8 / 10);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            RECT cell = {w * i / 4, h * j / 4, w * (i + 1) / 4, h * (j + 1) / 4};
            EXPECT_GT(shown.CountNot(cell, kWhite), kDots / 16 / 2) << "cell " << i << "," << j;
        }
    EXPECT_GT(shown.CountNot({w - 1, 0, w, h}, kWhite), 0) << "last column";
    EXPECT_GT(shown.CountNot({0, h - 1, w, h}, kWhite), 0) << "last row";

    Pixels frame = CaptureWindow(s.hwnd);
    Repaint(s.hwnd);
    ASSERT_TRUE(ShowsFullPaint(s.hwnd, s.next));
    Pixels frameAfter = CaptureWindow(s.hwnd);
    POINT origin = {0, 0};
    ClientToScreen(s.hwnd, &origin);
    RECT rcWindow;
    GetWindowRect(s.hwnd, &rcWindow);
    RECT client = {origin.x - rcWindow.left, origin.y - rcWindow.top, 0, 0};
    client.right = client.left + w;
    client.bottom = client.top + h;
    int changedOutside = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (!PtInRect(&client, {x, y}) && frame.At(x, y) != frameAfter.At(x, y))
                ++changedOutside;
    EXPECT_EQ(changedOutside, 0) << "pixels outside the client area changed with a repaint";
}

TEST(Tulvar01x, EveryWholeRepaintDrawsTheNextDots)
{
    time_t before = time(NULL);
    Program program(L"tulvar01x");
    Started s = Start(program, before);
    ASSERT_TRUE(s.hwnd);
    ASSERT_NE(s.next.seed, 0u);
    Stream next = s.next;

    CoverAndUncover(s.hwnd);
    ASSERT_TRUE(ShowsFullPaint(s.hwnd, next)) << "after covering and uncovering";
    next = After(next, 1);

    // The class repaints everything on a resize; the dots then spread over the new size.
    SetClientSize(s.hwnd, 300, 200);
    ASSERT_EQ(ClientSize(s.hwnd).cx, 300);
    ASSERT_TRUE(ShowsFullPaint(s.hwnd, next)) << "after a resize";
    next = After(next, 1);

    // Many paints in a row: the program keeps drawing every one of them in full.
    const int paints = 100;
    for (int i = 0; i < paints; ++i)
        Repaint(s.hwnd);
    EXPECT_TRUE(ShowsFullPaint(s.hwnd, After(next, paints - 1))) << "after many repaints";
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
}

TEST(Tulvar01x, PartialRepaintStopsAtTheFirstDotOutsideWithAnError)
{
    time_t before = time(NULL);
    Program program(L"tulvar01x");
    Started s = Start(program, before);
    ASSERT_TRUE(s.hwnd);
    ASSERT_NE(s.next.seed, 0u);
    // The error's message box shows in the middle of the screen. Wine 10 has the window repaint
    // what the box covered once it closes, a paint of a part that would fail again: the window
    // keeps to the top-left corner, clear of the box.
    SetWindowPos(s.hwnd, NULL, 0, 0, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ShowsFullPaint(s.hwnd, s.next)) << "after the resize";
    s.next = After(s.next, 1);
    SIZE client = ClientSize(s.hwnd);
    Pixels previous = CaptureClient(s.hwnd);

    // Where the paint of a small area stops: the dots that fall inside it are drawn, the first
    // one outside fails and ends the paint.
    const RECT area = {10, 10, 30, 30};
    Pixels expected = previous;
    Replay replay(s.next);
    int inside = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            expected.Raw()[(size_t)y * client.cx + x] = 0xFFFFFF;
    for (;;) {
        Dot d = replay.Next(client);
        POINT pt = {d.x, d.y};
        if (!PtInRect(&area, pt))
            break;
        expected.Raw()[(size_t)d.y * client.cx + d.x] =
            (GetRValue(d.color) << 16) | (GetGValue(d.color) << 8) | GetBValue(d.color);
        ++inside;
    }
    Stream afterError = s.next;
    afterError.draws += 5LL * (inside + 1);

    Repaint(s.hwnd, &area);
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"Error");
    EXPECT_EQ(box.text, L"SetPixel Error!");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, s.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(NoMessageBox(program.Pid())) << "one failure shows one box";
    EXPECT_TRUE(CaptureClient(s.hwnd) == expected)
        << "the area is not erased with the dots drawn before the failure, the rest untouched";

    // The program goes on: the next whole paint draws all its dots, from where the failed one
    // stopped.
    Repaint(s.hwnd);
    EXPECT_TRUE(ShowsFullPaint(s.hwnd, afterError));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
    RequestClose(s.hwnd);
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Tulvar01x, ClosesAtOnceWithoutAsking)
{
    for (UINT how : {0u, (UINT)SC_CLOSE}) {
        Program program(L"tulvar01x");
        HWND hwnd = program.MainWindow(L"tulvar01");
        ASSERT_TRUE(hwnd);
        if (how == 0)
            RequestClose(hwnd);
        else
            PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.WaitExit(), 0u) << "close by " << how << DescribeWindows(program.Pid());
    }
}

}  // namespace tulvar01x_test
