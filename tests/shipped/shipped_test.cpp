// Every program of the build as a user first meets it: it starts, shows its main window (or its
// dialog box) with its title, paints it without a fault, and ends through its own close with
// exit code 0, answering Yes where it asks. melvio01 and melvio02 show the line they draw through
// melviolib.dll. scripts/test.sh runs these in one go on the emulated machine as the short pass
// of the shipped 32-bit files, where the kernel runs no 32-bit code of its own; everywhere else
// they run with the rest.
#include "harness.h"
#include "media/bodrel01_view.h"
#include "probe.h"
#include "shell/built_programs.h"
#include "shell/main_windows.h"
#include "textlib/melviolib_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shipped_test {

using namespace harness;
using namespace main_windows;

namespace {

// What the shell's tables say of the program's first window and its close.
struct Expected {
    std::wstring className;  // L"#32770" for a dialog box
    const wchar_t* title = nullptr;  // nullptr: the program writes its own title as it runs
    const AskingRow* asking = nullptr;  // the close question, if it asks
};

Expected ExpectedOf(const std::wstring& program)
{
    Expected expected;
    for (const ClassRow& row : kClasses)
        if (program == row.program) {
            expected.className = row.className;
            expected.title = row.title;
        }
    for (const DialogRow& row : kDialogPrograms)
        if (program == row.program) {
            expected.className = L"#32770";
            expected.title = row.title;
        }
    for (const AskingRow& row : kAsking)
        if (program == row.program)
            expected.asking = &row;
    return expected;
}

// A window of the program's own that has painted: nothing of it is left to paint, and what the
// screen shows of its client area is not the black of a surface that nothing was drawn on.
bool Painted(HWND hwnd)
{
    return WaitFor([&] {
        if (!Barrier(hwnd) || GetUpdateRect(hwnd, NULL, FALSE))
            return false;
        Pixels shown = CaptureClient(hwnd);
        return shown.CountNot({0, 0, shown.Width(), shown.Height()}, RGB(0, 0, 0)) > 0;
    });
}

class ShippedFiles : public testing::TestWithParam<const wchar_t*> {};

}  // namespace

TEST_P(ShippedFiles, StartShowPaintAndCloseWithZero)
{
    const std::wstring program = GetParam();
    Expected expected = ExpectedOf(program);
    ASSERT_FALSE(expected.className.empty()) << "no row of the shell's tables";

    // bodrel01 opens the CD drive as its window is created, and reports a missing one first.
    std::unique_ptr<bodrel01_view::FakeCdDrive> drive;
    if (expected.asking != nullptr && expected.asking->start == Start::WithCdDrive) {
        drive = std::make_unique<bodrel01_view::FakeCdDrive>();
        ASSERT_TRUE(drive->Registered()) << "no CD drive for the program to open";
    }
    // The probe notes every error exception, which Wine swallows in a window procedure's paint.
    Probe probe;
    Program::Options options;
    options.probe = &probe;
    Program started(program, options);

    HWND hwnd = expected.className == L"#32770"
                    ? WaitForDialog(started.Pid(), expected.title, kStartWait)
                    : started.MainWindow(expected.className);
    ASSERT_TRUE(hwnd) << DescribeWindows(started.Pid());
    if (expected.title != nullptr) {
        EXPECT_EQ(WindowText(hwnd), expected.title);
    }
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(Painted(hwnd)) << "the window was not painted";
    if (program == L"melvio01" || program == L"melvio02") {
        Pixels line = melviolib_view::ExpectedText(ClientSize(hwnd));
        EXPECT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == line; }) == line)
            << "no line of melviolib.dll";
    }

    // The program's own close: the close box, which a dialog box takes as its Cancel.
    RequestClose(hwnd);
    if (expected.asking != nullptr) {
        MessageBoxInfo question = WaitForCloseQuestion(started.Pid(), hwnd, expected.asking->title,
                                                       expected.asking->icon);
        ASSERT_TRUE(question.hwnd);
        ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDYES));
    }
    EXPECT_EQ(started.WaitExit(), 0u);
    EXPECT_TRUE(probe.Exceptions().empty()) << "the program raised an error exception";
}

INSTANTIATE_TEST_SUITE_P(Programs, ShippedFiles, testing::ValuesIn(built_programs::kPrograms),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return Utf8(info.param);
                         });

}  // namespace shipped_test
