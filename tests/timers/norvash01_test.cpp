// norvash01's worker thread draws the time, "HH:MM:SS-mmm" in large red letters, while the named
// event "MyEvent" is set; a left click flips the event, and closing ends the worker first. The
// test reads the drawn time back by drawing each character with the same font and comparing.
#include "harness.h"
#include "timers/norvash01_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace norvash01_test {

using namespace harness;
using namespace norvash01_view;

namespace {

// Minutes between the run's local time and UTC.
int LocalMinusUtc()
{
    TIME_ZONE_INFORMATION tz;
    GetTimeZoneInformation(&tz);
    return -(int)tz.Bias;
}

class Norvash01 : public ::testing::Test {
protected:
    struct Copy {
        std::unique_ptr<Program> program;
        HWND hwnd = NULL;
    };

    void SetUp() override
    {
        // Only far from UTC does a clock that draws UTC differ from one that draws local time.
        ASSERT_GE(std::abs(LocalMinusUtc()), 180)
            << "the run's local time is UTC: run through scripts/test.sh";
    }

    Copy Start()
    {
        Copy copy;
        copy.program = std::make_unique<Program>(L"norvash01");
        copy.hwnd = copy.program->MainWindow(L"norvash01");
        return copy;
    }

    void Click(HWND hwnd)
    {
        PostClick(hwnd, 200, 200);
        Barrier(hwnd);
    }
    // Asks to close and answers the question, titled "終了確認" and without an icon.
    void Close(Copy& copy, int answer)
    {
        AnswerCloseQuestion(copy.program->Pid(), copy.hwnd, L"終了確認", answer, BoxIcon::None);
    }

    ClockWatch clock_;
};

TEST_F(Norvash01, DrawsTheTimeOnceAtStartThenStands)
{
    Copy copy = Start();
    ASSERT_TRUE(copy.hwnd);
    std::wstring first = clock_.Shown(copy.hwnd);
    ASSERT_FALSE(first.empty()) << "no time drawn at (10, 10)";
    EXPECT_TRUE(IsRecent(first)) << "drawn time is not the current time";
    EXPECT_TRUE(clock_.Stands(copy.hwnd));
    EXPECT_EQ(clock_.Shown(copy.hwnd), first);
    // Nothing but the time is drawn.
    Pixels client = CaptureClient(copy.hwnd);
    RECT band = clock_.Reader().Band();
    EXPECT_EQ(client.CountNot({0, band.bottom, client.Width(), client.Height()},
                              RGB(255, 255, 255)), 0);
    EXPECT_EQ(client.CountNot({band.right, 0, client.Width(), band.bottom}, RGB(255, 255, 255)),
              0);
}

TEST_F(Norvash01, ClicksStartAndStopTheClock)
{
    Copy copy = Start();
    ASSERT_TRUE(copy.hwnd);
    ASSERT_TRUE(clock_.Stands(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(clock_.Runs(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(clock_.Stands(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(clock_.Runs(copy.hwnd));
}

TEST_F(Norvash01, NoKeepsTheStateAndYesEndsPromptlyRunningOrStopped)
{
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        Copy copy = Start();
        ASSERT_TRUE(copy.hwnd);
        if (running)
            Click(copy.hwnd);
        auto inState = [&] {
            return running ? clock_.Runs(copy.hwnd) : clock_.Stands(copy.hwnd);
        };
        ASSERT_TRUE(inState());
        Close(copy, IDNO);
        EXPECT_TRUE(copy.program->IsRunning());
        EXPECT_TRUE(inState());
        Close(copy, IDYES);
        EXPECT_EQ(copy.program->WaitExit(2s), 0u);
    }
}

TEST_F(Norvash01, TwoCopiesShareTheEventAndEitherCloses)
{
    Copy first = Start();
    Copy second = Start();
    ASSERT_TRUE(first.hwnd && second.hwnd);
    // Place them side by side so that both clocks can be seen.
    SetWindowPos(first.hwnd, NULL, 0, 0, 500, 300, SWP_NOZORDER);
    SetWindowPos(second.hwnd, NULL, 510, 0, 500, 300, SWP_NOZORDER);

    // A click in one starts both clocks; a second click there stops both.
    Click(first.hwnd);
    EXPECT_TRUE(clock_.Runs(second.hwnd));
    EXPECT_TRUE(clock_.Runs(first.hwnd));
    Click(first.hwnd);
    EXPECT_TRUE(clock_.Stands(second.hwnd));

    // The closing copy sets the event, so the other copy's clock runs on after it has gone.
    Close(second, IDYES);
    EXPECT_EQ(second.program->WaitExit(2s), 0u);
    EXPECT_TRUE(clock_.Runs(first.hwnd));
    Close(first, IDYES);
    EXPECT_EQ(first.program->WaitExit(2s), 0u);
}

TEST_F(Norvash01, ClosingCopyEndsWhenTheOtherResetsTheEventMeanwhile)
{
    // As soon as the closing copy has been told Yes, and has set the event, the other copy resets
    // it: the closing copy's worker, between its end test and its next wait, would wait again.
    // The moment is not certain to be hit, so a few rounds.
    for (int round = 0; round < 4; ++round) {
        Copy other = Start();
        Copy closing = Start();
        ASSERT_TRUE(other.hwnd && closing.hwnd);
        Click(other.hwnd);
        ASSERT_TRUE(clock_.Runs(closing.hwnd));

        RequestClose(closing.hwnd);
        MessageBoxInfo box = WaitForMessageBox(closing.program->Pid());
        ASSERT_TRUE(box.hwnd);
        PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                     (LPARAM)GetDlgItem(box.hwnd, IDYES));
        // The reset must follow the box's end closely: the moment lasts about the worker's 10 ms
        // between two drawings.
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.hwnd); }, kWait, 1ms))
            << "the question stayed open after Yes, round " << round;
        PostMessageW(other.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
        ASSERT_EQ(closing.program->WaitExit(2s), 0u) << "the closing copy hangs, round " << round;

        Close(other, IDYES);
        EXPECT_EQ(other.program->WaitExit(2s), 0u);
    }
}

}  // namespace

}  // namespace norvash01_test
