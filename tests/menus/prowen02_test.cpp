// prowen02: three drop-down menus whose shortcut keys work through the accelerator table
// "MYACCEL", with exactly the modifiers it names.
#include "harness.h"
#include "resources.h"

#include <gtest/gtest.h>

namespace prowen02_test {

using namespace harness;

namespace {

const int kExit = 101;
const int kAbout = 102;
const int kOption1 = 103;
const int kOption2 = 104;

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
    std::vector<MenuEntry> bar = ReadMenu(ProgramPath(L"prowen02"), L"MYMENU");
    ASSERT_EQ(bar.size(), 3u);
    struct Entry {
        const wchar_t* menu;
        std::vector<std::pair<std::wstring, int>> items;
    } expected[] = {
        {L"ファイル(&F)", {{L"終了(&X)", kExit}}},
        {L"オプション(&O)",
         {{L"オプション(&1)\tShift + Ctrl + 1", kOption1},
          {L"オプション(&2)\tShift + Ctrl + 2", kOption2}}},
        {L"ヘルプ(&H)", {{L"About(&A)\tCtrl+A", kAbout}}},
    };
    for (size_t i = 0; i < bar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar[i].text, expected[i].menu);
        EXPECT_EQ(bar[i].flags, MF_POPUP);
        ASSERT_EQ(bar[i].items.size(), expected[i].items.size());
        for (size_t j = 0; j < bar[i].items.size(); ++j) {
            EXPECT_EQ(bar[i].items[j].text, expected[i].items[j].first);
            EXPECT_EQ(bar[i].items[j].id, expected[i].items[j].second);
            EXPECT_EQ(bar[i].items[j].flags, 0);
        }
    }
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
    EXPECT_EQ(WindowText(hwnd), L"ミルテアメニュー");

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
    SendKeyChord({VK_MENU}, 'O');
    ASSERT_TRUE(WaitFor([&] { return !TopLevelWindows(program.Pid(), L"#32768").empty(); }));
    SendKeyChord({}, '2');
    ExpectBox(program, hwnd, kOption2Box);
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

TEST(Prowen02, ExitAsksTheCloseQuestion)
{
    Program program(L"prowen02");
    HWND hwnd = program.MainWindow(L"prowen02");
    ASSERT_TRUE(hwnd);
    PostCommand(hwnd, kExit);
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, BoxIcon::Question);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    EXPECT_TRUE(program.IsRunning());

    RequestClose(hwnd);
    box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.title, L"確認");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace prowen02_test
