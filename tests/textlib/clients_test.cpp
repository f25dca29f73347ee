// What melvio01 and melvio02 share: both draw the same line through MyTextOut of melviolib.dll,
// the one bound by the loader, the other loaded as its window is created. The line is at (10, 10)
// on every paint, after covering and resizing; the answer No to the close question keeps the
// library loaded and the line drawn.
#include "remote_memory.h"
#include "textlib/melviolib_view.h"

#include <gtest/gtest.h>

namespace clients_test {

using namespace melviolib_view;

namespace {

struct Client {
    const wchar_t* program;
    const wchar_t* className;
};

void PrintTo(const Client& c, std::ostream* os)
{
    *os << Utf8(c.program);
}

const Client kClients[] = {{L"melvio01", L"melvio"}, {L"melvio02", L"melvio02"}};

class MelvioClients : public testing::TestWithParam<Client> {};

}  // namespace

TEST_P(MelvioClients, DrawTheLineOnEveryPaintAndNoKeepsIt)
{
    Program program(GetParam().program);
    HWND hwnd = program.MainWindow(GetParam().className);
    ASSERT_TRUE(hwnd);
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
    EXPECT_TRUE(NoMessageBox(program.Pid())) << "the library was found: nothing to say";

    Pixels expected = ExpectedText(ClientSize(hwnd));
    ASSERT_NE(expected.CountColor({10, 10, 400, 40}, RGB(0, 0, 0)), 0) << "the test drew no text";
    auto shows = [&](const Pixels& p) { return p == expected; };
    Pixels shown = CaptureClientUntil(hwnd, shows);
    ASSERT_TRUE(shown == expected) << "ink from " << shown.InkBounds(kWhite).left << ","
                                   << shown.InkBounds(kWhite).top;
    for (int i = 0; i < 2; ++i) {
        CoverAndUncover(hwnd);
        EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected) << "after cover " << i;
    }
    SetWindowPos(hwnd, NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    expected = ExpectedText(ClientSize(hwnd));
    EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected) << "after resize";

    // No at the close question (its wording is the shell's): the library stays, and so does the
    // line.
    RequestClose(hwnd);
    MessageBoxInfo question = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(question.hwnd) << DescribeWindows(program.Pid());
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDNO));
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
    CoverAndUncover(hwnd);
    EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected) << "after the answer No";
}

INSTANTIATE_TEST_SUITE_P(Programs, MelvioClients, testing::ValuesIn(kClients),
                         [](const testing::TestParamInfo<Client>& info) {
                             return Utf8(info.param.program);
                         });

}  // namespace clients_test
