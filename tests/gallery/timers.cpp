// The timer programs: zintar01's clock, driven by a window timer, and norvash01's clock, drawn by
// a worker thread while an event is set.
#include "harness.h"
#include "gallery.h"
#include "timers/norvash01_view.h"
#include "timers/zintar01_view.h"

#include <gtest/gtest.h>

using namespace harness;
using gallery::kConfirmClose;
using gallery::MadeBy;
using gallery::Shot;

TEST(timers, zintar01)
{
    Program program(L"zintar01");
    HWND hwnd = program.MainWindow(L"zintar01");
    ASSERT_TRUE(hwnd);
    // The title gets the time from a tick, so a current time there shows that the timer has fired.
    // The picture is checked only after that.
    ASSERT_TRUE(WaitFor([&] { return zintar01_view::IsCurrentTime(WindowText(hwnd)); }))
        << "no first tick";
    ASSERT_TRUE(zintar01_view::ShowsDateAndTitleTime(hwnd));
    MadeBy({"zintar01.cpp: case WM_TIMER:", "zintar01.cpp: static void OnTick",
            "zintar01.cpp: static void OnPaint"});
    Shot(L"zintar01 after its first tick: the date, the time in blue, and the time in its title",
         {hwnd});

    // A double click asks the close question.
    MessageBoxInfo question = zintar01_view::DoubleClickForQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(question.hwnd);
    ASSERT_EQ(question.title, L"確認");
    ASSERT_EQ(question.text, kCloseQuestion);
    gallery::PlaceBeside(question.hwnd, hwnd);
    MadeBy({"zintar01.cpp: case WM_LBUTTONDBLCLK:", "zintar01.cpp: .uClassStyle",
            "zintar01.cpp: static void OnClose", kConfirmClose});
    gallery::ShotWithPointer(
        L"zintar01 after a double click: \"終了してもよろしいですか\", titled \"確認\"",
        {hwnd, question.hwnd});
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDNO));

    // After No the clock goes on; minimised, its title on the task bar keeps the time.
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The minimise message is only posted. Waiting for the iconic state first means that `before`
    // is read from a window already minimised, and any later change of the title happened while it
    // was.
    ASSERT_TRUE(WaitFor([&] { return IsIconic(hwnd) != FALSE; }));
    std::wstring before = WindowText(hwnd);
    // Both conditions are needed: a title that stopped fails the first, and one that changed to
    // something other than the current time fails the second.
    ASSERT_TRUE(WaitFor([&] {
        std::wstring now = WindowText(hwnd);
        return now != before && zintar01_view::IsCurrentTime(now);
    })) << "the title stopped at "
        << testing::PrintToString(before);
    // This desktop has no task bar: a minimised window lies at its bottom as a short title bar.
    RECT iconic = gallery::Around({hwnd});
    // Takes the area from the left edge of the screen, with 40 pixels above the small title bar
    // and 160 to its right. For a bar at {0, 740, 160, 768} the picture covers {0, 700, 320, 768}.
    RECT corner = {0, iconic.top - 40, iconic.right + 160, iconic.bottom};
    MadeBy({"zintar01.cpp: case WM_CREATE:", "zintar01.cpp: SetWindowTextW(hwnd, szTime);"});
    gallery::ShotArea(L"zintar01 minimised after No: its title goes on showing the time", corner);

    PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    // The close question is asked only once the window is restored, since that message too is just
    // posted.
    ASSERT_TRUE(WaitFor([&] { return !IsIconic(hwnd); }));
    AnswerCloseQuestion(program.Pid(), hwnd, L"確認", IDYES);
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(timers, norvash01)
{
    // Declared before the program, so it exists before the start and is destroyed after the
    // program object. The same watch judges each state of the clock below.
    norvash01_view::ClockWatch clock;
    Program program(L"norvash01");
    HWND hwnd = program.MainWindow(L"norvash01");
    ASSERT_TRUE(hwnd);
    std::wstring first = clock.Shown(hwnd);
    ASSERT_TRUE(norvash01_view::IsRecent(first)) << testing::PrintToString(first);
    ASSERT_TRUE(clock.Stands(hwnd));
    MadeBy({"norvash01.cpp: .pfnAfterShow", "norvash01.cpp: static void StartClockThread",
            "norvash01.cpp: static DWORD WINAPI ClockThreadProc"});
    Shot(L"norvash01 at start: its worker thread has drawn the time once, and the clock stands",
         {hwnd});

    // Posts the click and then waits on the barrier, so that the window has handled the click
    // before the clock is judged. Each click flips the state: the first starts the clock, the
    // second stops it, the third starts it again.
    auto click = [&] {
        PostClick(hwnd, 200, 200);
        Barrier(hwnd);
    };
    click();
    ASSERT_TRUE(clock.Runs(hwnd));
    MadeBy({"norvash01.cpp: case WM_LBUTTONDOWN:", "norvash01.cpp: while (!pParam->bEnd) {"});
    Shot(
        L"norvash01 running after a left click set the event: the worker redraws the time "
        L"about every 10 ms",
        {hwnd});

    click();
    // The clock has to be standing before the window is covered below: a running worker would draw
    // the time again and the client area would not stay blank.
    ASSERT_TRUE(clock.Stands(hwnd));
    MadeBy({"norvash01.cpp: case WM_LBUTTONDOWN:",
            "norvash01.cpp: WaitForSingleObject(hEvent, INFINITE);"});
    Shot(L"norvash01 stopped by the next click: the last time drawn stays", {hwnd});

    // Nothing paints the window: the system's repaint erases the time until the worker draws.
    CoverAndUncover(hwnd);
    // Waits for a client area without a single pixel that is not white. The count is repeated on
    // the returned picture, because the wait may also end without having seen one.
    Pixels blank = CaptureClientUntil(hwnd, [](const Pixels& p) {
        return p.CountNot({0, 0, p.Width(), p.Height()}, RGB(255, 255, 255)) == 0;
    });
    ASSERT_EQ(blank.CountNot({0, 0, blank.Width(), blank.Height()}, RGB(255, 255, 255)), 0);
    // Its window procedure has no WM_PAINT: DefWindowProc paints the class's white background.
    MadeBy({"norvash01.cpp: static LRESULT CALLBACK MainWndProc",
            "shell/shell.cpp: wc.hbrBackground"});
    Shot(L"norvash01 stopped, then covered and uncovered: the repaint erased the time", {hwnd});

    // The third click sets the clock going again, so that the question opens over a running clock.
    click();
    ASSERT_TRUE(clock.Runs(hwnd));
    HWND question = OpenCloseQuestion(program.Pid(), hwnd, L"終了確認", BoxIcon::None);
    ASSERT_TRUE(question);
    // The message box keeps the window's own thread in its modal loop, but the drawing is done by
    // the worker thread, so the time has to go on changing behind it.
    ASSERT_TRUE(clock.Runs(hwnd)) << "behind the question";
    MadeBy({"norvash01.cpp: case WM_CLOSE:", "norvash01.cpp: const ShellConfig shellConfig",
            kConfirmClose});
    gallery::ShotBeside(
        L"norvash01 asks before closing (\"終了確認\", no icon) while its clock runs on behind",
        question, hwnd);
    ASSERT_TRUE(AnswerMessageBox(question, IDYES));
    // Yes is given while the worker is still drawing, so this checks that the program ends from
    // the running state, with a limit of 2 seconds in place of the default wait.
    EXPECT_EQ(program.WaitExit(2s), 0u);
}
