// A second copy of a text program runs beside the first, each in a window of its own that shows
// its own drawing; closing the second leaves the first running.
#include "harness.h"
#include "text/daskel01_view.h"
#include "text/koppel01x_view.h"

#include <gtest/gtest.h>

namespace second_copy_test {

using namespace harness;

namespace {

struct CopyRow {
    const wchar_t* program;
    // Waits until the copy's main window shows what it draws at start; returns the window, or
    // NULL when it never did.
    HWND (*shown)(Program& program);
    void (*close)(Program& program, HWND hwnd);
};

void PrintTo(const CopyRow& row, std::ostream* os)
{
    *os << testing::PrintToString(std::wstring(row.program));
}

HWND DaskelShown(Program& program)
{
    daskel01_view::Started s = daskel01_view::StartAndWaitForLines(program);
    return s.hwnd && CaptureClient(s.hwnd) == s.expected ? s.hwnd : NULL;
}

HWND KoppelShown(Program& program)
{
    HWND hwnd = program.MainWindow(L"koppel01x");
    if (!hwnd)
        return NULL;
    Pixels line = koppel01x_view::ExpectedWithText(ClientSize(hwnd));
    return CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == line; }) == line ? hwnd
                                                                                         : NULL;
}

const CopyRow kRows[] = {
    {L"daskel01", DaskelShown,
     [](Program& program, HWND hwnd) {
         AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", IDYES);
     }},
    {L"koppel01x", KoppelShown, [](Program&, HWND hwnd) { RequestClose(hwnd); }},
};

class SecondCopy : public testing::TestWithParam<CopyRow> {};

TEST_P(SecondCopy, RunsBesideTheFirstAndClosesAlone)
{
    const CopyRow& row = GetParam();
    Program first(row.program);
    HWND hwndFirst = row.shown(first);
    ASSERT_TRUE(hwndFirst) << "the first copy";
    Program second(row.program);
    HWND hwndSecond = row.shown(second);
    ASSERT_TRUE(hwndSecond) << "the second copy";

    row.close(second, hwndSecond);
    EXPECT_EQ(second.WaitExit(), 0u);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(Barrier(hwndFirst)) << "the first copy no longer answers";
}

INSTANTIATE_TEST_SUITE_P(
    Text, SecondCopy, testing::ValuesIn(kRows),
    [](const testing::TestParamInfo<CopyRow>& info) {
        // Named as the programs' own tests are, Daskel01 and Koppel01x.
        std::string text = Utf8(info.param.program);
        text[0] = (char)toupper(text[0]);
        return text;
    });

}  // namespace

}  // namespace second_copy_test
