// How every window program closes. The programs that ask show "終了してもよろしいですか" with
// their title and icon, Yes and No, owned by the main window, whether the close comes as WM_CLOSE
// or from the system menu; No keeps the program running and the next close asks again; Yes ends
// it with exit code 0. The others end with exit code 0 and no box at all.
#include "media/bodrel01_view.h"
#include "shell/main_windows.h"

#include <gtest/gtest.h>

#include <memory>

namespace close_question_test {

using namespace harness;
using namespace main_windows;

namespace {

// The two ways a user's close reaches the window: the close message itself, and the system
// menu's "閉じる" (the close button), which the default procedure turns into it.
enum class Way { Message, SystemMenu };

void Close(HWND hwnd, Way way)
{
    if (way == Way::Message)
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    else
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

const char* Name(Way way)
{
    return way == Way::Message ? "WM_CLOSE" : "the system menu";
}

// The program started as the row says, with what it needs beside it.
struct Started {
    std::unique_ptr<bodrel01_view::FakeCdDrive> drive;  // outlives the program
    std::unique_ptr<Program> program;
    HWND hwnd = NULL;

    Started(const std::wstring& name, Start start)
    {
        if (start == Start::WithCdDrive) {
            drive = std::make_unique<bodrel01_view::FakeCdDrive>();
            EXPECT_TRUE(drive->Registered()) << "no CD drive for the program to open";
        }
        program = std::make_unique<Program>(name);
        hwnd = program->MainWindow(ClassNameOf(name));
    }
};

// Closes the window the given way and checks the question that comes; returns it, still open
// (NULL, with a failure, when none came).
HWND Ask(const Program& program, HWND hwnd, const AskingRow& row, Way way)
{
    SCOPED_TRACE(Name(way));
    Close(hwnd, way);
    return WaitForCloseQuestion(program.Pid(), hwnd, row.title, row.icon).hwnd;
}

class AsksBeforeClosing : public testing::TestWithParam<AskingRow> {};
class ClosesWithoutAsking : public testing::TestWithParam<const wchar_t*> {};

}  // namespace

TEST_P(AsksBeforeClosing, NoKeepsItRunningAndYesEndsWithZero)
{
    const AskingRow& row = GetParam();
    Started started(row.program, row.start);
    Program& program = *started.program;
    HWND hwnd = started.hwnd;
    ASSERT_TRUE(hwnd);

    // No, to a close by message and to one from the system menu: the window stays, answers and
    // shows no other box; the next close asks again.
    for (Way way : {Way::Message, Way::SystemMenu}) {
        SCOPED_TRACE(Name(way));
        HWND question = Ask(program, hwnd, row, way);
        ASSERT_TRUE(question);
        ASSERT_TRUE(AnswerMessageBox(question, IDNO));
        ASSERT_TRUE(Barrier(hwnd)) << "the window no longer answers";
        EXPECT_TRUE(program.IsRunning());
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_TRUE(TopLevelWindows(program.Pid(), L"#32770").empty())
            << DescribeWindows(program.Pid());
    }

    HWND question = Ask(program, hwnd, row, Way::SystemMenu);
    ASSERT_TRUE(question);
    ASSERT_TRUE(AnswerMessageBox(question, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, AsksBeforeClosing, testing::ValuesIn(kAsking),
                         [](const testing::TestParamInfo<AskingRow>& info) {
                             return Utf8(info.param.program);
                         });

TEST_P(ClosesWithoutAsking, EndsWithZeroAndNoBox)
{
    Started started(GetParam(), Start::Plain);
    Program& program = *started.program;
    ASSERT_TRUE(started.hwnd);

    Close(started.hwnd, Way::SystemMenu);
    // A box would keep the program running until it is answered.
    ASSERT_TRUE(WaitFor([&] {
        return !program.IsRunning() || !TopLevelWindows(program.Pid(), L"#32770").empty();
    }));
    EXPECT_TRUE(TopLevelWindows(program.Pid(), L"#32770").empty())
        << DescribeWindows(program.Pid());
    EXPECT_EQ(program.WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosesWithoutAsking, testing::ValuesIn(kClosingWithoutAsking),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return Utf8(info.param);
                         });

}  // namespace close_question_test
