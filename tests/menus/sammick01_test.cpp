// sammick01: a right click in the client area opens the pop-up menu "MYPOPUP" at the click point;
// its items show their boxes or close the program at once.
#include "harness.h"
#include "resources.h"
#include "popup.h"
#include "probe_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sammick01_test {

using namespace harness;

namespace {

const int kExit = 101;
const int kPopup1 = 102;
const int kPopup2 = 103;

POINT ScreenPoint(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
}

// A real right click at client coordinates; returns the menu it opened.
HWND RightClick(Program& program, HWND hwnd, int x, int y)
{
    ClickAt(ScreenPoint(hwnd, x, y), false);
    return WaitForPopupMenu(program.Pid());
}

// A real left click at screen coordinates.
void LeftClickAt(POINT screen)
{
    ClickAt(screen, true);
}

HWND StartInFront(Program& program)
{
    HWND hwnd = program.MainWindow(L"sammick01");
    if (hwnd != NULL && !BringToFront(hwnd))
        ADD_FAILURE() << "the main window did not come to the front";
    return hwnd;
}

// Takes the box that a chosen item shows: true when it is the box `title` with `text`, one OK
// button, no icon, owned by the main window. Any box is answered; `seen` keeps what it said.
bool TakeBox(Program& program, HWND hwnd, const std::wstring& title, const std::wstring& text,
             std::wstring& seen)
{
    MessageBoxInfo box = WaitForMessageBox(program.Pid(), 2s);
    if (box.hwnd == NULL) {
        seen = L"(no box)";
        if (OpenPopupMenu(program.Pid()) != NULL) {
            SendKeyChord({}, VK_ESCAPE);
            WaitPopupMenuClosed(program.Pid());
        }
        return false;
    }
    seen = box.title + L": " + box.text;
    bool right = box.title == title && box.text == text &&
                 box.buttonIds == std::vector<int>{IDOK} && box.icon == BoxIcon::None &&
                 box.owner == hwnd;
    AnswerMessageBox(box.hwnd, IDOK);
    return right;
}

// Chooses an item by the keyboard: `downs` presses of Down from no selection, then Enter.
void ChooseByKeys(HWND hwnd, int downs)
{
    if (OpenContextMenu(hwnd, 50, 50) == NULL)
        return;
    for (int i = 0; i < downs; ++i)
        SendKeyChord({}, VK_DOWN);
    SendKeyChord({}, VK_RETURN);
}

}  // namespace

TEST(Sammick01, PopupMenuResourceHidesUnderADummyEntry)
{
    std::vector<MenuEntry> bar = ReadMenu(ProgramPath(L"sammick01"), L"MYPOPUP");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, L"ダミーです");
    EXPECT_EQ(bar[0].flags, MF_POPUP);
    const std::vector<MenuEntry>& items = bar[0].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, L"ポップアップ1");
    EXPECT_EQ(items[0].id, kPopup1);
    EXPECT_EQ(items[1].text, L"ポップアップ2");
    EXPECT_EQ(items[1].id, kPopup2);
    EXPECT_TRUE(items[2].id == 0 && items[2].text.empty() && items[2].flags == 0) << "a separator";
    EXPECT_EQ(items[3].text, L"終了");
    EXPECT_EQ(items[3].id, kExit);
    EXPECT_EQ(items[3].flags, 0);
    for (int i : {0, 1})
        EXPECT_EQ(items[i].flags, 0);
}

TEST(Sammick01, RightClickOpensTheMenuAtTheClickPoint)
{
    Program program(L"sammick01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WindowText(hwnd), L"ミルテアポップアップ");
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);

    for (POINT at : {POINT{40, 30}, POINT{120, 90}}) {
        POINT expected = ScreenPoint(hwnd, at.x, at.y);
        RECT rc = {};
        std::wstring seen;
        bool done = Retried("choosing from the context menu", [&] {
            HWND menu = RightClick(program, hwnd, at.x, at.y);
            if (menu == NULL)
                return false;
            GetWindowRect(menu, &rc);
            if (rc.left != expected.x || rc.top != expected.y) {
                SendKeyChord({}, VK_ESCAPE);
                WaitPopupMenuClosed(program.Pid());
                return false;
            }
            // Its first item, clicked with the left button, shows the first box.
            LeftClickAt({rc.left + 10, rc.top + 6});
            return TakeBox(program, hwnd, L"Popup1", L"ポップアップ1です", seen);
        });
        EXPECT_TRUE(done) << "the click at (" << expected.x << "," << expected.y
                          << ") opened the menu at (" << rc.left << "," << rc.top
                          << "); its first item gave " << testing::PrintToString(seen);
        EXPECT_TRUE(program.IsRunning());
        ASSERT_TRUE(BringToFront(hwnd));
    }
}

TEST(Sammick01, SecondItemShowsItsBoxAndLastItemClosesAtOnce)
{
    Program program(L"sammick01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);

    std::wstring seen;
    EXPECT_TRUE(Retried("choosing item 2 by keys", [&] {
        ChooseByKeys(hwnd, 2);
        return TakeBox(program, hwnd, L"Popup2", L"ポップアップ2です", seen);
    })) << testing::PrintToString(seen);

    // "終了" is the last item, past the separator: closes with no question.
    EXPECT_TRUE(Retried("choosing item 3 by keys", [&] {
        ChooseByKeys(hwnd, 3);
        if (program.WaitExit(2s) == 0)
            return true;
        TakeBox(program, hwnd, L"", L"", seen);
        return false;
    })) << testing::PrintToString(seen);
    EXPECT_EQ(program.WaitExit(), 0u) << DescribeWindows(program.Pid());
}

TEST(Sammick01, EscapeOrAClickElsewhereClosesTheMenuWithNoCommand)
{
    Program program(L"sammick01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);

    ASSERT_TRUE(RightClick(program, hwnd, 30, 30));
    SendKeyChord({}, VK_ESCAPE);
    EXPECT_TRUE(WaitPopupMenuClosed(program.Pid()));
    EXPECT_TRUE(NoMessageBox(program.Pid()));

    SIZE client = ClientSize(hwnd);
    ASSERT_TRUE(RightClick(program, hwnd, 30, 30));
    LeftClickAt(ScreenPoint(hwnd, client.cx - 20, client.cy - 20));
    EXPECT_TRUE(WaitPopupMenuClosed(program.Pid()));
    EXPECT_TRUE(NoMessageBox(program.Pid()));
    EXPECT_TRUE(program.IsRunning());
}

TEST(Sammick01, OpensEveryTimeInALongRowAndFreesEveryMenu)
{
    Probe probe(PopupMenuCalls());
    Program program(L"sammick01", {.probe = &probe});
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(probe.Attached());
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        PostClick(hwnd, 20 + i, 20 + i, WM_RBUTTONDOWN, WM_RBUTTONUP);
        HWND menu = WaitForPopupMenu(program.Pid());
        ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
        RECT rc;
        GetWindowRect(menu, &rc);
        EXPECT_EQ(rc.left, ScreenPoint(hwnd, 20 + i, 20 + i).x);
        SendKeyChord({}, VK_ESCAPE);
        ASSERT_TRUE(WaitPopupMenuClosed(program.Pid()));
    }
    std::wstring seen;
    EXPECT_TRUE(Retried("choosing item 1 by keys", [&] {
        ChooseByKeys(hwnd, 1);
        return TakeBox(program, hwnd, L"Popup1", L"ポップアップ1です", seen);
    })) << testing::PrintToString(seen);

    // Each right click loaded "MYPOPUP" afresh and destroyed it as soon as its menu closed.
    std::vector<std::wstring> menus = ExpectMenusDestroyedAfterUse(probe.Calls());
    EXPECT_GE(menus.size(), 26u);
    EXPECT_EQ(std::count(menus.begin(), menus.end(), L"MYPOPUP"), (long)menus.size());
}

TEST(Sammick01, OnlyARightClickInTheClientAreaOpensTheMenu)
{
    Program program(L"sammick01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);
    // Shift+F10 and the menu key ask for a context menu that the program does not give.
    SendKeyChord({VK_SHIFT}, VK_F10);
    SendKeyChord({}, VK_APPS);
    Barrier(hwnd);
    EXPECT_FALSE(WaitFor([&] { return OpenPopupMenu(program.Pid()) != NULL; }, 500ms));
    // A left click opens nothing either.
    LeftClickAt(ScreenPoint(hwnd, 40, 40));
    Barrier(hwnd);
    EXPECT_FALSE(WaitFor([&] { return OpenPopupMenu(program.Pid()) != NULL; }, 500ms));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
}

TEST(Sammick01, ClosesWithoutAQuestion)
{
    Program program(L"sammick01");
    HWND hwnd = program.MainWindow(L"sammick01");
    ASSERT_TRUE(hwnd);
    RequestClose(hwnd);
    EXPECT_EQ(program.WaitExit(), 0u) << DescribeWindows(program.Pid());
}

}  // namespace sammick01_test
