// tulvar01x sets 100000 dots of random colours at every paint, drawn from the C library's
// generator that it seeds with the time at start. The test replays that generator, so it knows
// every dot of every paint; a paint of only part of the window stops at the first dot outside it
// with "SetPixel Error!".
#include "harness.h"
#include "probe.h"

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

// The program started with SetPixelV failing outside the area being painted, as it does on
// Windows; its first paints are whole ones, which take all their draws.
bool ShowsFullPaint(HWND hwnd, const Stream& stream)
{
    Pixels want = FullPaint(stream, ClientSize(hwnd));
    return CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == want; }) == want;
}

// tulvar01x started with SetPixelV failing outside the area being painted, as on Windows, and
// the paint it shows after a first repaint found among the seeds of its start.
class Tulvar01x : public testing::Test {
protected:
    void SetUp() override
    {
        hwnd = program.MainWindow(L"tulvar01");
        ASSERT_TRUE(hwnd);
        Repaint(hwnd);
        next = FindShownPaint(hwnd, before, time(NULL));
        ASSERT_NE(next.seed, 0u) << "the window shows no paint of a seed taken at start";
    }

    time_t before = time(NULL);  // taken before the program seeds its generator
    Probe probe{{}, {StandIn::SetPixelVFailsOutsideClipping}};
    Program program{L"tulvar01x", {.probe = &probe}};
    HWND hwnd = NULL;
    Stream next;  // where the next paint's draws start
};

}  // namespace

TEST_F(Tulvar01x, WholePaintIsTheSeededDotsOverTheWholeClientArea)
{

    // Dots everywhere, up to the last column and row, and nowhere else on the window.
    Pixels shown = CaptureClient(hwnd);
    int w = shown.Width(), h = shown.Height();
    EXPECT_GT(shown.CountNot({0, 0, w, h}, kWhite), kDots * 8 / 10);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            RECT cell = {w * i / 4, h * j / 4, w * (i + 1) / 4, h * (j + 1) / 4};
            EXPECT_GT(shown.CountNot(cell, kWhite), kDots / 16 / 2) << "cell " << i << "," << j;
        }
    EXPECT_GT(shown.CountNot({w - 1, 0, w, h}, kWhite), 0) << "last column";
    EXPECT_GT(shown.CountNot({0, h - 1, w, h}, kWhite), 0) << "last row";

    Pixels frame = CaptureWindow(hwnd);
    Repaint(hwnd);
    ASSERT_TRUE(ShowsFullPaint(hwnd, next));
    Pixels frameAfter = CaptureWindow(hwnd);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    RECT rcWindow;
    GetWindowRect(hwnd, &rcWindow);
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

TEST_F(Tulvar01x, EveryWholeRepaintDrawsTheNextDots)
{
    CoverAndUncover(hwnd);
    ASSERT_TRUE(ShowsFullPaint(hwnd, next)) << "after covering and uncovering";
    next = After(next, 1);

    // The class repaints everything on a resize; the dots then spread over the new size.
    SetClientSize(hwnd, 300, 200);
    ASSERT_EQ(ClientSize(hwnd).cx, 300);
    ASSERT_TRUE(ShowsFullPaint(hwnd, next)) << "after a resize";
    next = After(next, 1);

    // Many paints in a row: the program keeps drawing every one of them in full.
    const int paints = 100;
    for (int i = 0; i < paints; ++i)
        Repaint(hwnd);
    EXPECT_TRUE(ShowsFullPaint(hwnd, After(next, paints - 1))) << "after many repaints";
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
}

TEST_F(Tulvar01x, PartialRepaintStopsAtTheFirstDotOutsideWithAnError)
{
    // The error's message box shows in the middle of the screen. Wine 10 has the window repaint
    // what the box covered once it closes, a paint of a part that would fail again: the window
    // keeps to the top-left corner, clear of the box.
    SetWindowPos(hwnd, NULL, 0, 0, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ShowsFullPaint(hwnd, next)) << "after the resize";
    next = After(next, 1);
    SIZE client = ClientSize(hwnd);
    Pixels previous = CaptureClient(hwnd);

    // Where the paint of a small area stops: the dots that fall inside it are drawn, the first
    // one outside fails and ends the paint.
    const RECT area = {10, 10, 30, 30};
    Pixels expected = previous;
    Replay replay(next);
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
    Stream afterError = next;
    afterError.draws += 5LL * (inside + 1);

    Repaint(hwnd, &area);
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"Error");
    EXPECT_EQ(box.text, L"SetPixel Error!");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(NoMessageBox(program.Pid())) << "one failure shows one box";
    EXPECT_TRUE(CaptureClient(hwnd) == expected)
        << "the area is not erased with the dots drawn before the failure, the rest untouched";

    // The program goes on: the next whole paint draws all its dots, from where the failed one
    // stopped.
    Repaint(hwnd);
    EXPECT_TRUE(ShowsFullPaint(hwnd, afterError));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
    RequestClose(hwnd);
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace tulvar01x_test
