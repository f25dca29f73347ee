// prowen01: a menu bar whose "ヘルプ(&H)" is a command of its own that shows the About box, and
// whose "終了(&X)" asks the close question.
#include "harness.h"
#include "menus/prowen01_view.h"
#include "popup.h"
#include "resources.h"

#include <gtest/gtest.h>

namespace prowen01_test {

using namespace harness;
using namespace prowen01_view;

namespace {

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

// The last entry of the bar is a command, not a drop-down.
TEST(Prowen01, MenuResourceHasTheDropDownAndTheBarCommand)
{
    ExpectMenu(ReadMenu(ProgramPath(L"prowen01"), L"MYMENU"),
               {{L"ファイル(&F)", MF_POPUP, 0, {{L"終了(&X)", 0, kExit, {}}}},
                {L"ヘルプ(&H)", 0, kAbout, {}}});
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
    EXPECT_EQ(OpenPopupMenu(program.Pid()), (HWND)NULL);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program.IsRunning());

    // The command itself shows the same box again.
    PostCommand(hwnd, kAbout);
    box = WaitForMessageBox(program.Pid());
    ExpectAboutBox(box, hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program.IsRunning());
}

// Alt+F opens "ファイル(&F)", X chooses "終了(&X)": the close question, as the close box asks
// it; No keeps the window, and the command asks again, where Yes ends the program.
TEST(Prowen01, ExitFromTheMenuAsksTheCloseQuestion)
{
    Program program(L"prowen01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);

    ASSERT_TRUE(OpenBarMenu(hwnd, L'F')) << DescribeWindows(program.Pid());
    SendKeyChord({}, 'X');
    MessageBoxInfo box = WaitForCloseQuestion(program.Pid(), hwnd, L"確認");
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(IsWindowVisible(hwnd));

    PostCommand(hwnd, kExit);
    box = WaitForCloseQuestion(program.Pid(), hwnd, L"確認");
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace prowen01_test
