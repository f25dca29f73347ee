// sammick01: a right click in the client area opens the pop-up menu "MYPOPUP" at the click point;
// its items show their boxes or close the program at once.
#include "controls.h"
#include "harness.h"
#include "menus/sammick01_view.h"
#include "popup.h"
#include "resources.h"
#include "probe_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sammick01_test {

using namespace harness;
using namespace sammick01_view;

namespace {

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

// Chooses an item by the keyboard: `downs` presses of Down from no selection, then Enter. The
// keys are posted to the main window, whose thread runs the menu: they reach the menu whichever
// window is in front.
void ChooseByKeys(HWND hwnd, int downs)
{
    ASSERT_TRUE(OpenContextMenu(hwnd, 50, 50)) << DescribeWindows(ProcessOf(hwnd));
    for (int i = 0; i < downs; ++i)
        PostKey(hwnd, VK_DOWN);
    PostKey(hwnd, VK_RETURN);
}

}  // namespace

TEST(Sammick01, PopupMenuResourceHidesUnderADummyEntry)
{
    ExpectMenu(ReadMenu(ProgramPath(L"sammick01"), L"MYPOPUP"),
               {{L"ダミーです",
                 MF_POPUP,
                 0,
                 {{L"ポップアップ1", 0, kPopup1, {}},
                  {L"ポップアップ2", 0, kPopup2, {}},
                  {L"", 0, 0, {}},  // a separator
                  {L"終了", 0, kExit, {}}}}});
}

TEST(Sammick01, RightClickOpensTheMenuAtTheClickPoint)
{
    Program program(L"sammick01");
    HWND hwnd = StartInFront(program);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);

    for (POINT at : {POINT{40, 30}, POINT{120, 90}}) {
        SCOPED_TRACE(at.x);
        POINT expected = ScreenPoint(hwnd, at.x, at.y);
        HWND menu = RightClick(program, hwnd, at.x, at.y);
        ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
        RECT rc = {};
        GetWindowRect(menu, &rc);
        EXPECT_EQ(rc.left, expected.x);
        EXPECT_EQ(rc.top, expected.y);
        // Its first item, clicked with the left button, shows the first box.
        ClickAt({rc.left + 10, rc.top + 6}, true);
        std::wstring seen;
        EXPECT_TRUE(TakeBox(program, hwnd, L"Popup1", L"ポップアップ1です", seen))
            << testing::PrintToString(seen);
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
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(hwnd, 2));
    EXPECT_TRUE(TakeBox(program, hwnd, L"Popup2", L"ポップアップ2です", seen))
        << testing::PrintToString(seen);

    // "終了" is the last item, past the separator: closes with no question.
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(hwnd, 3));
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
    ClickAt(ScreenPoint(hwnd, client.cx - 20, client.cy - 20), true);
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
    ASSERT_NO_FATAL_FAILURE(ChooseByKeys(hwnd, 1));
    EXPECT_TRUE(TakeBox(program, hwnd, L"Popup1", L"ポップアップ1です", seen))
        << testing::PrintToString(seen);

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
    ClickAt(ScreenPoint(hwnd, 40, 40), true);
    Barrier(hwnd);
    EXPECT_FALSE(WaitFor([&] { return OpenPopupMenu(program.Pid()) != NULL; }, 500ms));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
}

}  // namespace sammick01_test
