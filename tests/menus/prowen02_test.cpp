// prowen02: three drop-down menus whose shortcut keys work through the accelerator table
// "MYACCEL", with exactly the modifiers it names.
#include "harness.h"
#include "menus/prowen02_view.h"
#include "popup.h"
#include "resources.h"

#include <gtest/gtest.h>

namespace prowen02_test {

using namespace harness;
using namespace prowen02_view;

namespace {

struct Expected {
    std::wstring title;  // empty: no box at all
    std::wstring text;
};

const Expected kAboutBox = {L"About", L""};  // the text is the authorship line
const Expected kOption1Box = {L"Option1", L"オプション1です"};
const Expected kOption2Box = {L"Option2", L"オプション2です"};
const Expected kNoBox = {L"", L""};

// Waits for the box the command should show, checks it and answers it; or checks that none
// shows up.
void ExpectBox(Program& program, HWND hwnd, const Expected& expected)
{
    if (expected.title.empty()) {
        EXPECT_TRUE(NoMessageBox(program.Pid())) << DescribeWindows(program.Pid());
        return;
    }
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << "no box " << testing::PrintToString(expected.title)
                          << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, expected.title);
    if (expected.text.empty()) {
        EXPECT_FALSE(box.text.empty());
        EXPECT_EQ(box.text.find(L'\n'), std::wstring::npos) << "the About text is one line";
    } else {
        EXPECT_EQ(box.text, expected.text);
    }
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program.IsRunning());
}

struct KeyCase {
    const char* name;
    std::vector<WORD> modifiers;
    WORD key;
    Expected expected;
};

}  // namespace

TEST(Prowen02, MenuResourceShowsEachShortcutAfterATab)
{
    ExpectMenu(ReadMenu(ProgramPath(L"prowen02"), L"MYMENU"),
               {{L"ファイル(&F)", MF_POPUP, 0, {{L"終了(&X)", 0, kExit, {}}}},
                {L"オプション(&O)",
                 MF_POPUP,
                 0,
                 {{L"オプション(&1)\tShift + Ctrl + 1", 0, kOption1, {}},
                  {L"オプション(&2)\tShift + Ctrl + 2", 0, kOption2, {}}}},
                {L"ヘルプ(&H)", MF_POPUP, 0, {{L"About(&A)\tCtrl+A", 0, kAbout, {}}}}});
}

TEST(Prowen02, AcceleratorTableHasThreeEntriesInOrder)
{
    std::vector<AccelEntry> table = ReadAccelerators(ProgramPath(L"prowen02"), L"MYACCEL");
    ASSERT_EQ(table.size(), 3u);
    const AccelEntry expected[] = {
        {FVIRTKEY | FCONTROL | FNOINVERT, 'A', kAbout},
        {FVIRTKEY | FSHIFT | FCONTROL | FNOINVERT, '1', kOption1},
        {0x80 | FVIRTKEY | FSHIFT | FCONTROL | FNOINVERT, '2', kOption2},  // the last entry
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].fVirt, expected[i].fVirt);
        EXPECT_EQ(table[i].key, expected[i].key);
        EXPECT_EQ(table[i].cmd, expected[i].cmd);
    }
}

TEST(Prowen02, KeysFireOnlyWithTheirExactModifiers)
{
    Program program(L"prowen02");
    HWND hwnd = program.MainWindow(L"prowen02");
    ASSERT_TRUE(hwnd);

    // Every key that must do nothing is followed by one that must work, so that a late box
    // from the first would show up as a wrong box in the second.
    const KeyCase chords[] = {
        {"Ctrl+A", {VK_CONTROL}, 'A', kAboutBox},
        {"Shift+Ctrl+A", {VK_SHIFT, VK_CONTROL}, 'A', kNoBox},
        {"Shift+Ctrl+1", {VK_SHIFT, VK_CONTROL}, '1', kOption1Box},
        {"Alt+Ctrl+A", {VK_MENU, VK_CONTROL}, 'A', kNoBox},
        {"Shift+Ctrl+2", {VK_SHIFT, VK_CONTROL}, '2', kOption2Box},
        {"Ctrl+1", {VK_CONTROL}, '1', kNoBox},
        {"Ctrl+A again", {VK_CONTROL}, 'A', kAboutBox},
        {"Shift+Ctrl+keypad 1", {VK_SHIFT, VK_CONTROL}, VK_NUMPAD1, kNoBox},
        {"Ctrl+keypad 1", {VK_CONTROL}, VK_NUMPAD1, kNoBox},
        {"A alone", {}, 'A', kNoBox},
        {"Shift+Ctrl+2 again", {VK_SHIFT, VK_CONTROL}, '2', kOption2Box},
    };
    for (const KeyCase& chord : chords) {
        SCOPED_TRACE(chord.name);
        ASSERT_TRUE(BringToFront(hwnd));
        SendKeyChord(chord.modifiers, chord.key);
        ExpectBox(program, hwnd, chord.expected);
        if (HasFatalFailure())
            return;
    }
}

TEST(Prowen02, MenuCommandsShowTheSameBoxesAsTheKeys)
{
    Program program(L"prowen02");
    HWND hwnd = program.MainWindow(L"prowen02");
    ASSERT_TRUE(hwnd);
    ExpectBox(program, hwnd, kNoBox);
    PostCommand(hwnd, kAbout);
    ExpectBox(program, hwnd, kAboutBox);
    PostCommand(hwnd, kOption1);
    ExpectBox(program, hwnd, kOption1Box);
    PostCommand(hwnd, kOption2);
    ExpectBox(program, hwnd, kOption2Box);
    PostCommand(hwnd, 105);  // no such command
    ExpectBox(program, hwnd, kNoBox);

    // Through the menu itself: Alt+O opens "オプション(&O)", 2 chooses its second item.
    ASSERT_TRUE(BringToFront(hwnd));
    ASSERT_TRUE(OpenBarMenu(hwnd, L'O')) << DescribeWindows(program.Pid());
    SendKeyChord({}, '2');
    ExpectBox(program, hwnd, kOption2Box);
}

// The exit command asks the close question; No keeps the window, and the command asks again,
// where Yes ends the program.
TEST(Prowen02, ExitCommandAsksTheCloseQuestion)
{
    Program program(L"prowen02");
    HWND hwnd = program.MainWindow(L"prowen02");
    ASSERT_TRUE(hwnd);
    PostCommand(hwnd, kExit);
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

TEST(Prowen02, KeysDoNothingWhileABoxIsOpen)
{
    Program program(L"prowen02");
    HWND hwnd = program.MainWindow(L"prowen02");
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(BringToFront(hwnd));
    SendKeyChord({VK_CONTROL}, 'A');
    MessageBoxInfo about = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(about.hwnd);
    ASSERT_EQ(about.title, L"About");
    // The box's own loop runs now: it does not translate the main window's accelerators.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == about.hwnd; }));
    SendKeyChord({VK_SHIFT, VK_CONTROL}, '1');
    Barrier(about.hwnd);
    EXPECT_FALSE(WaitFor(
        [&] {
            for (HWND box : TopLevelWindows(program.Pid(), L"#32770"))
                if (box != about.hwnd)
                    return true;
            return false;
        },
        500ms))
        << DescribeWindows(program.Pid());
    EXPECT_EQ(WindowText(about.hwnd), L"About");
    ASSERT_TRUE(AnswerMessageBox(about.hwnd, IDOK));
    ExpectBox(program, hwnd, kNoBox);
}

}  // namespace prowen02_test
