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
    // What its main window shows at start, for the window's size.
    harness::Pixels (*picture)(SIZE client);
    void (*close)(Program& program, HWND hwnd);
};

void PrintTo(const CopyRow& row, std::ostream* os)
{
    *os << testing::PrintToString(std::wstring(row.program));
}

const CopyRow kRows[] = {
    {L"daskel01", daskel01_view::ExpectedLines,
     [](Program& program, HWND hwnd) {
         AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", IDYES);
     }},
    {L"koppel01x", koppel01x_view::ExpectedWithText,
     [](Program&, HWND hwnd) { RequestClose(hwnd); }},
};

class SecondCopy : public testing::TestWithParam<CopyRow> {};

TEST_P(SecondCopy, RunsBesideTheFirstAndClosesAlone)
{
    const CopyRow& row = GetParam();
    // Each copy's window shows its own drawing (a failure when it shows something else).
    Program first(row.program);
    HWND hwndFirst = StartAndWaitForPicture(first, row.program, row.picture);
    ASSERT_TRUE(hwndFirst) << "the first copy";
    Program second(row.program);
    HWND hwndSecond = StartAndWaitForPicture(second, row.program, row.picture);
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
