// zintar01 is a small clock: twice a second it shows the date and the time in its window and the
// time in its title bar; a double click asks to close.
#include "harness.h"
#include "timers/zintar01_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace zintar01_test {

using namespace harness;
using namespace zintar01_view;

namespace {

const int kDay = 86400 * 1000;  // ms

int MillisecondsNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return ((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
}

// a - b in milliseconds of the day, across midnight: between -12 h and 12 h.
int Later(int a, int b)
{
    return ((a - b) % kDay + kDay + kDay / 2) % kDay - kDay / 2;
}

// The caption as the system keeps it; reading it does not wait for the program.
std::wstring Title(HWND hwnd)
{
    wchar_t text[64] = L"";
    GetWindowTextW(hwnd, text, 64);
    return text;
}

// Minutes between the run's local time and UTC.
int LocalMinusUtc()
{
    TIME_ZONE_INFORMATION tz;
    GetTimeZoneInformation(&tz);
    return -(int)tz.Bias;
}

class Zintar01 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only far from UTC does a clock that shows UTC differ from one that shows local time.
        ASSERT_GE(std::abs(LocalMinusUtc()), 180)
            << "the run's local time is UTC: run through scripts/test.sh";
        hwnd_ = program_.MainWindow(L"zintar01");
        ASSERT_TRUE(hwnd_);
    }
    // Waits until the title shows a time other than `previous`; returns it.
    std::wstring NextTitle(const std::wstring& previous)
    {
        std::wstring title;
        WaitFor([&] {
            title = WindowText(hwnd_);
            return title != previous;
        });
        return title;
    }

    Program program_{L"zintar01"};
    HWND hwnd_ = NULL;
};

// A small window whose frame offers no sizing edge or corner to the pointer.
TEST_F(Zintar01, SmallWindowWithoutSizingEdges)
{
    SIZE size = WindowSize(hwnd_);
    EXPECT_EQ(size.cx, 148);
    EXPECT_EQ(size.cy, 82);
    RECT rc;
    GetWindowRect(hwnd_, &rc);
    POINT edges[] = {{rc.right - 1, (rc.top + rc.bottom) / 2},
                     {(rc.left + rc.right) / 2, rc.bottom - 1},
                     {rc.right - 1, rc.bottom - 1}};
    for (POINT pt : edges) {
        DWORD_PTR hit = 0;
        ASSERT_TRUE(SendMessageTimeoutW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y),
                                        SMTO_ABORTIFHUNG, 5000, &hit));
        EXPECT_TRUE(hit < HTSIZEFIRST || hit > HTSIZELAST) << "hit code " << hit;
    }
}

TEST_F(Zintar01, ShowsDateAndTimeAndTheTimeInTheTitle)
{
    // The first tick comes half a second after the start.
    std::wstring title = NextTitle(L"");
    EXPECT_TRUE(IsCurrentTime(title));
    EXPECT_TRUE(ShowsDateAndTitleTime(hwnd_));

    // The title keeps following the clock, one second at a time.
    for (int i = 0; i < 2; ++i) {
        std::wstring next = NextTitle(title);
        EXPECT_TRUE(IsCurrentTime(next));
        EXPECT_NE(next, title);
        title = next;
    }
    EXPECT_TRUE(ShowsDateAndTitleTime(hwnd_));

    // A repaint draws the same again.
    CoverAndUncover(hwnd_);
    EXPECT_TRUE(ShowsDateAndTitleTime(hwnd_));
}

TEST_F(Zintar01, BlankWithAnEmptyTitleUntilTheFirstTick)
{
    // The first tick comes half a second after the start, and the test looks before that. A slow
    // start may let the tick come first: then the test starts the program again.
    std::unique_ptr<Program> again;
    HWND hwnd = hwnd_;
    bool looked = false;
    for (int attempt = 0; attempt < 3 && !looked; ++attempt) {
        if (attempt > 0) {
            again = std::make_unique<Program>(L"zintar01");
            hwnd = again->MainWindow(L"zintar01");
            ASSERT_TRUE(hwnd);
        }
        if (!Title(hwnd).empty())
            continue;
        Pixels client = CaptureClient(hwnd);
        if (!Title(hwnd).empty())
            continue;  // the tick came while the test looked
        looked = true;
        EXPECT_EQ(client.CountNot({0, 0, client.Width(), client.Height()}, RGB(255, 255, 255)), 0)
            << "drawn before the first tick";
        if (HasFailure())
            client.SaveBmp(L"zintar01_before_tick.bmp");
    }
    ASSERT_TRUE(looked) << "the title was never empty: the clock did not wait for its first tick";
    // Then the first tick fills both.
    EXPECT_TRUE(IsCurrentTime(NextTitle(L"")));
}

TEST_F(Zintar01, TitleTurnsToEachNewSecondWithinATick)
{
    // Second T shows from the first tick after T began until the first tick after T + 1 began:
    // at most one interval, 500 ms, late, and a little more for the tick's message to be handled.
    const int kMostLate = 650;
    ASSERT_TRUE(IsCurrentTime(NextTitle(L"")));
    int changes = 0, latest = 0;
    std::wstring last = Title(hwnd_), latestTitle;
    const ULONGLONG end = GetTickCount64() + 5000;
    while (GetTickCount64() < end) {
        int before = MillisecondsNow();
        std::wstring title = Title(hwnd_);
        int after = MillisecondsNow();
        int shown = SecondsOf(title);
        ASSERT_GE(shown, 0) << testing::PrintToString(title);
        ASSERT_LE(Later(shown * 1000, after), 0)
            << testing::PrintToString(title) << " shown before its second began";
        int late = Later(before, (shown + 1) * 1000);
        if (late > latest) {
            latest = late;
            latestTitle = title;
        }
        if (title != last) {
            ++changes;
            EXPECT_EQ((shown - SecondsOf(last) + 86400) % 86400, 1)
                << testing::PrintToString(last) << " -> " << testing::PrintToString(title);
            last = title;
        }
        Sleep(10);  // the step of the sampling, which watches for five seconds whatever happens
    }
    EXPECT_LE(latest, kMostLate) << testing::PrintToString(latestTitle) << " still shown "
                                 << latest << " ms after the next second began";
    EXPECT_GE(changes, 4) << "in five seconds";
}

// A double click asks the close question, and No leaves the clock running.
TEST_F(Zintar01, DoubleClickAsksAndNoKeepsTheClockRunning)
{
    MessageBoxInfo box = DoubleClickForQuestion(program_.Pid(), hwnd_);
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, kCloseQuestion);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));

    std::wstring title = NextTitle(WindowText(hwnd_));
    EXPECT_TRUE(IsCurrentTime(title));
    EXPECT_TRUE(IsCurrentTime(NextTitle(title)));
}

TEST_F(Zintar01, TimerMessageWithAnotherIdChangesNothing)
{
    // Right after a tick the test writes a mark of its own into the title; the clock's next tick,
    // half a second later, is the first thing that may replace it.
    auto markAfterTick = [&] {
        NextTitle(WindowText(hwnd_));
        DWORD_PTR result;
        SendMessageTimeoutW(hwnd_, WM_SETTEXT, 0, (LPARAM)L"-", SMTO_ABORTIFHUNG, 5000, &result);
    };
    // A tick that happens to come in between would replace the mark too: a few tries.
    bool kept = false;
    for (int attempt = 0; attempt < 3 && !kept; ++attempt) {
        markAfterTick();
        // Sent, so that it has been handled when the title is read (a posted one may wait behind
        // the barrier's message).
        SendTo(hwnd_, WM_TIMER, 101);
        kept = WindowText(hwnd_) == L"-";
    }
    EXPECT_TRUE(kept) << "a WM_TIMER 101 wrote the time";

    // The clock's own id does replace the mark at once.
    markAfterTick();
    SendTo(hwnd_, WM_TIMER, 100);
    EXPECT_TRUE(IsCurrentTime(WindowText(hwnd_)));
}

}  // namespace

}  // namespace zintar01_test
