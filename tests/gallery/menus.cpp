// Menus, the notification area and the status bar: a menu bar with an About box, menus with
// shortcut keys, a context menu, an icon in the notification area with its own menu, and a
// status bar that follows its window.
#include "controls.h"
#include "harness.h"
#include "gallery.h"
#include "menus/gorbet01_view.h"
#include "popup.h"
#include "tray.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace gallery;
using namespace harness;

namespace {

// The menu programs draw nothing of their own: a smaller window shows their menus and boxes
// with less empty space around them.
void PlaceSmall(HWND hwnd)
{
    SetWindowPos(hwnd, NULL, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceAboveCentre(hwnd);
}

}  // namespace

TEST(menus, prowen01)
{
    Program program(L"prowen01");
    HWND main = program.MainWindow(L"prowen01");
    ASSERT_TRUE(main);
    PlaceSmall(main);
    MadeBy({"prowen01.rc: MYMENU MENU", "prowen01.cpp: .pszMenu"});
    Shot(L"The menu bar: the drop-down ファイル(&F) and the command ヘルプ(&H)", {main});

    HWND menu = OpenBarMenu(main, L'F');
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    MadeBy({"prowen01.rc: POPUP \"ファイル(&F)\""});
    Shot(L"ファイル(&F) drops down its one command, 終了(&X)", {main, menu});
    ASSERT_TRUE(PickFromMenu(main, 'X'));
    MadeBy({"prowen01.cpp: case IDM_EXIT:", "prowen01.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"終了(&X) asks before closing; No keeps the window",
                                           main, L"確認", kCloseQuestion, IDNO));

    // Alt+H: ヘルプ(&H) stands on the menu bar itself and opens no drop-down.
    PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, L'h');
    MadeBy({"prowen01.rc: MENUITEM \"ヘルプ(&H)\"", "prowen01.cpp: case IDM_ABOUT:"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"ヘルプ(&H) shows the About box at once", main,
                                           L"about", L"ミルテア・プロジェクト作\nメニュー"));
    ASSERT_TRUE(OpenPopupMenu(program.Pid()) == NULL) << "a drop-down opened on the way";

    // The close box asks the same question.
    ASSERT_NO_FATAL_FAILURE(AnswerCloseQuestion(program.Pid(), main, L"確認", IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(menus, prowen02)
{
    Program program(L"prowen02");
    HWND main = program.MainWindow(L"prowen02");
    ASSERT_TRUE(main);
    PlaceSmall(main);

    HWND menu = OpenBarMenu(main, L'O');
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    MadeBy({"prowen02.rc: POPUP \"オプション(&O)\""});
    Shot(L"オプション(&O): each item shows its shortcut key after a tab", {main, menu});
    ASSERT_TRUE(PickFromMenu(main, '1'));
    MadeBy({"prowen02.cpp: case IDM_OPTION1:"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"オプション(&1) chosen from the menu", main,
                                           L"Option1", L"オプション1です"));

    // The accelerators read the keyboard's state: real keys, into the window in front.
    ASSERT_TRUE(BringToFront(main));
    SendKeyChord({VK_SHIFT, VK_CONTROL}, '2');
    MadeBy({"prowen02.rc: MYACCEL ACCELERATORS > \"2\"", "prowen02.cpp: case IDM_OPTION2:",
            "shell/shell.cpp: TranslateAccelerator(hwndMain"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"Shift+Ctrl+2 gives オプション(&2) with no menu open",
                                           main, L"Option2", L"オプション2です"));
    ASSERT_TRUE(BringToFront(main));
    SendKeyChord({VK_CONTROL}, 'A');
    MadeBy({"prowen02.rc: MYACCEL ACCELERATORS > \"A\"", "prowen02.cpp: case IDM_ABOUT:"});
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"Ctrl+A gives the About box", main, L"About", L"ミルテア・プロジェクト作"));

    MadeBy({"prowen02.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(
        ShotCloseQuestion(L"Closing asks first; Yes ends the program", main, L"確認", IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

namespace {

// Opens the context menu with a right click at client (60, 40) and chooses its item by keys:
// `downs` presses of Down from no selection, then Enter.
void ChooseFromContextMenu(HWND hwnd, int downs)
{
    ASSERT_TRUE(OpenContextMenu(hwnd, 60, 40));
    for (int i = 0; i < downs; ++i)
        PostKey(hwnd, VK_DOWN);
    PostKey(hwnd, VK_RETURN);
}

}  // namespace

TEST(menus, sammick01)
{
    Program program(L"sammick01");
    HWND main = program.MainWindow(L"sammick01");
    ASSERT_TRUE(main);
    PlaceSmall(main);

    HWND menu = OpenContextMenu(main, 60, 40);
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    POINT click = {60, 40};
    ClientToScreen(main, &click);
    RECT rc;
    GetWindowRect(menu, &rc);
    ASSERT_EQ(rc.left, click.x);
    ASSERT_EQ(rc.top, click.y);
    MadeBy({"sammick01.cpp: case WM_RBUTTONDOWN:", "sammick01.cpp: static void ShowPopupMenu",
            "sammick01.rc: MYPOPUP MENU"});
    Shot(L"A right click opens the pop-up menu at the click point", {main, menu});
    PostKey(main, VK_ESCAPE);
    ASSERT_TRUE(WaitPopupMenuClosed(program.Pid()));

    ASSERT_NO_FATAL_FAILURE(ChooseFromContextMenu(main, 1));
    MadeBy({"sammick01.cpp: case IDM_POPUP1:"});
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"ポップアップ1 shows its box", main, L"Popup1", L"ポップアップ1です"));
    ASSERT_NO_FATAL_FAILURE(ChooseFromContextMenu(main, 2));
    MadeBy({"sammick01.cpp: case IDM_POPUP2:"});
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"ポップアップ2 shows its box", main, L"Popup2", L"ポップアップ2です"));

    // 終了, past the separator, ends the program at once, with no question.
    ASSERT_NO_FATAL_FAILURE(ChooseFromContextMenu(main, 3));
    EXPECT_EQ(program.WaitExit(), 0u) << DescribeWindows(program.Pid());
}

TEST(menus, lobbrin01)
{
    Program program(L"lobbrin01");
    HWND main = program.MainWindow(L"lobbrin01");
    ASSERT_TRUE(main);
    ASSERT_FALSE(TrayIconShown()) << "an icon is there before the program puts one";

    // The window just below the notification area, which Wine shows as a small window at the
    // top left of a desktop without a taskbar once it holds an icon, so that one part of the
    // screen shows both; `corner` shows the notification area and the icon's menu.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int width = 360, height = 240;
    SetWindowPos(main, NULL, 20, 80, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    Barrier(main);
    RECT area;
    GetWindowRect(main, &area);
    area.left = 0;
    area.top = 0;
    area.right = std::min(screenWidth, (int)area.right + 20);
    area.bottom = std::min(screenHeight, (int)area.bottom + 20);

    HWND menu = OpenContextMenu(main, 60, 40);
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    Barrier(main);
    WaitStill({GetDesktopWindow()});  // the whole screen
    MadeBy({"lobbrin01.cpp: case WM_RBUTTONDOWN:", "lobbrin01.rc: MYMENU MENU"});
    ShotArea(L"A right click in the window offers タスクトレイに入れる(&R)", area);

    ASSERT_TRUE(PickFromMenu(main, 'R'));
    ASSERT_TRUE(WaitFor(TrayIconShown)) << "no icon in the notification area";
    ASSERT_FALSE(IsWindowVisible(main));
    RECT bar;
    GetWindowRect(Taskbar(), &bar);
    ASSERT_TRUE(bar.left < 200 && bar.top < 100) << "the notification area is elsewhere";
    const RECT corner = {0, 0, std::min(screenWidth, (int)bar.right + 200),
                         std::min(screenHeight, (int)bar.bottom + 110)};
    WaitStill({GetDesktopWindow()});
    MadeBy({"lobbrin01.cpp: case IDM_TO_TRAY:", "lobbrin01.cpp: static void ToTray"});
    ShotArea(L"The window is hidden and the icon shows in the notification area", corner);

    POINT pointer;
    menu = OpenTrayIconMenu(program.Pid(), pointer);
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    RECT rc;
    GetWindowRect(menu, &rc);
    // Upwards from the pointer, as far as the screen's top edge lets it.
    ASSERT_EQ(rc.bottom, std::max(pointer.y, rc.bottom - rc.top))
        << "the menu does not open upwards from the pointer";
    ASSERT_TRUE(rc.right <= corner.right && rc.bottom <= corner.bottom) << "the menu is elsewhere";
    WaitStill({GetDesktopWindow()});
    MadeBy({"lobbrin01.cpp: case WM_TRAYICON:", "lobbrin01.rc: MYTRAY MENU"});
    ShotArea(L"A right click on the icon opens its own menu", corner);

    ASSERT_TRUE(PickFromMenu(main, 'O'));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }));
    ASSERT_TRUE(WaitFor([] { return !TrayIconShown(); })) << "the icon was not removed";
    Barrier(main);
    WaitStill({GetDesktopWindow()});
    MadeBy({"lobbrin01.cpp: case IDM_FROM_TRAY:", "lobbrin01.cpp: static void FromTray",
            "lobbrin01.cpp: static void RemoveTrayIcon"});
    ShotArea(L"タスクトレイより出す(&O): the window is back and the icon gone", area);

    RequestClose(main);  // no question
    EXPECT_EQ(program.WaitExit(), 0u);
}

namespace {

// The status bar lies along the bottom edge of the client area, across its whole width.
bool BarAlongTheBottom(HWND hwnd, HWND bar)
{
    RECT rc;
    GetWindowRect(bar, &rc);
    MapWindowPoints(NULL, hwnd, (POINT*)&rc, 2);
    SIZE client = ClientSize(hwnd);
    return rc.left == 0 && rc.right == client.cx && rc.bottom == client.cy && rc.top > 0;
}

}  // namespace

TEST(menus, gorbet01)
{
    Program program(L"gorbet01");
    HWND main = program.MainWindow(L"gorbet01");
    ASSERT_TRUE(main);
    HWND bar = GetDlgItem(main, gorbet01_view::kStatusBar);
    ASSERT_EQ(ClassName(bar), STATUSCLASSNAMEW);
    ASSERT_EQ(WindowText(bar), gorbet01_view::kText);
    ASSERT_TRUE(BarAlongTheBottom(main, bar));
    MadeBy({"gorbet01.cpp: case WM_CREATE:", "gorbet01.cpp: static HWND CreateStatusBar"});
    Shot(L"The status bar along the bottom, with its text and the size grip", {main});

    struct Size {
        int width, height;
        const wchar_t* caption;
    } sizes[] = {
        {300, 200, L"Made narrow, the bar follows the bottom edge"},
        {760, 260, L"Made wide and low, the bar runs across the whole width"},
    };
    for (const Size& size : sizes) {
        SetWindowPos(main, NULL, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Barrier(main);
        ASSERT_TRUE(BarAlongTheBottom(main, bar)) << size.width << " x " << size.height;
        WaitStill({main});
        MadeBy({"gorbet01.cpp: case WM_SIZE:"});
        Shot(size.caption, {main});
    }

    RequestClose(main);  // no question
    EXPECT_EQ(program.WaitExit(), 0u);
}
