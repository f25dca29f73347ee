// prowen01: a menu bar whose "ヘルプ(&H)" is a command of its own that shows the About box, and
// whose "終了(&X)" asks the close question.
#include "harness.h"
#include "resources.h"

#include <gtest/gtest.h>

namespace prowen01_test {

using namespace harness;

namespace {

const int kExit = 101;
const int kAbout = 102;

// Makes the main window the foreground one, so that real keys reach it.
HWND StartInFront(Program& program)
{
    HWND hwnd = program.MainWindow(L"prowen01");
    if (hwnd != NULL && !BringToFront(hwnd))
        ADD_FAILURE() << "the main window did not come to the front";
    return hwnd;
}

void ExpectAboutBox(const MessageBoxInfo& box, HWND owner)
{
    ASSERT_TRUE(box.hwnd) << "no About box";
    EXPECT_EQ(box.title, L"about");
    size_t lf = box.text.find(L'\n');
    ASSERT_NE(lf, std::wstring::npos) << "the About text has one line";
    EXPECT_GT(lf, 0u) << "the authorship line is empty";
    EXPECT_EQ(box.text.substr(lf + 1), L"メニュー");
    EXPECT_EQ(box.text.find(L'\r'), std::wstring::npos);
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, owner);
}

}  // namespace

TEST(Prowen01, MenuResourceHasTheDropDownAndTheBarCommand)
{
    std::vector<MenuEntry> bar = ReadMenu(ProgramPath(L"prowen01"), L"MYMENU");
    ASSERT_EQ(bar.size(), 2u);

    EXPECT_EQ(bar[0].text, L"ファイル(&F)");
    EXPECT_EQ(bar[0].flags, MF_POPUP);
    ASSERT_EQ(bar[0].items.size(), 1u);
    EXPECT_EQ(bar[0].items[0].text, L"終了(&X)");
    EXPECT_EQ(bar[0].items[0].id, kExit);
    EXPECT_EQ(bar[0].items[0].flags, 0);

    // The last entry of the bar is a command, not a drop-down.
    EXPECT_EQ(bar[1].text, L"ヘルプ(&H)");
    EXPECT_EQ(bar[1].id, kAbout);
    EXPECT_EQ(bar[1].flags, 0);
    EXPECT_TRUE(bar[1].items.empty());
}

TEST(Prowen01, MainWindowHasItsClassTitleAndMenu)
{
    Program program(L"prowen01");
    HWND hwnd = program.MainWindow(L"prowen01");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WindowText(hwnd), L"ミルテアMenu");
    EXPECT_EQ(Style(hwnd) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_NE(GetMenu(hwnd), (HMENU)NULL);
}

TEST(Prowen01, AltHOpensTheAboutBoxAtOnce)
{
    Program program(L"prowen01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);

    SendKeyChord({VK_MENU}, 'H');
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ExpectAboutBox(box, hwnd);
    // No drop-down menu opened on the way.
    EXPECT_TRUE(TopLevelWindows(program.Pid(), L"#32768").empty());
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program.IsRunning());

    // The command itself shows the same box again.
    PostCommand(hwnd, kAbout);
    box = WaitForMessageBox(program.Pid());
    ExpectAboutBox(box, hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program.IsRunning());
}

TEST(Prowen01, ExitAsksTheCloseQuestionAndNoKeepsTheWindow)
{
    Program program(L"prowen01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);

    // Alt+F opens "ファイル(&F)", X chooses "終了(&X)".
    SendKeyChord({VK_MENU}, 'F');
    ASSERT_TRUE(WaitFor([&] { return !TopLevelWindows(program.Pid(), L"#32768").empty(); }))
        << DescribeWindows(program.Pid());
    SendKeyChord({}, 'X');
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    EXPECT_EQ(box.owner, hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // The command asks again; Yes ends the program with 0.
    PostCommand(hwnd, kExit);
    box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Prowen01, CloseBoxAsksTheSameQuestion)
{
    Program program(L"prowen01");
    HWND hwnd = program.MainWindow(L"prowen01");
    ASSERT_TRUE(hwnd);
    RequestClose(hwnd);
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace prowen01_test
