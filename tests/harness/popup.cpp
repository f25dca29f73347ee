#include "popup.h"

#include "controls.h"
#include "input.h"
#include "pointer.h"
#include "window_info.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace harness {

HWND OpenPopupMenu(DWORD pid)
{
    std::vector<HWND> menus = TopLevelWindows(pid, L"#32768");
    return menus.empty() ? NULL : menus.front();
}

HWND WaitForPopupMenu(DWORD pid, Duration timeout)
{
    // A menu shows before its thread enters the loop that tracks it, and a key that comes
    // between goes to the menu bar rather than to the menu: wait until the thread says it is in
    // menu mode, with the menu shown.
    HWND menu = NULL;
    WaitFor(
        [&] {
            menu = OpenPopupMenu(pid);
            if (menu == NULL)
                return false;
            GUITHREADINFO info = {};
            info.cbSize = sizeof(info);
            return GetGUIThreadInfo(GetWindowThreadProcessId(menu, NULL), &info) &&
                   (info.flags & GUI_INMENUMODE) != 0;
        },
        timeout);
    if (menu != NULL)
        Barrier(menu);
    return menu;
}

bool WaitPopupMenuClosed(DWORD pid, Duration timeout)
{
    return WaitFor([pid] { return OpenPopupMenu(pid) == NULL; }, timeout);
}

HWND OpenBarMenu(HWND hwnd, wchar_t letter)
{
    // A pointer resting on another title of the menu bar would open that one instead at the
    // first report of its place while the menu is tracked: send it off to a corner first, and
    // let the window's thread take the report of the move.
    MovePointerOnScreen({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    Barrier(hwnd);
    PostMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, (LPARAM)std::towlower(letter));
    return WaitForPopupMenu(ProcessOf(hwnd));
}

bool PickFromMenu(HWND hwnd, WORD letter)
{
    PostKey(hwnd, letter);
    return WaitPopupMenuClosed(ProcessOf(hwnd));
}

HWND OpenContextMenu(HWND hwnd, int x, int y)
{
    POINT corner = {0, 0};
    ClientToScreen(hwnd, &corner);
    MovePointerOnScreen(corner);
    PostClick(hwnd, x, y, WM_RBUTTONDOWN, WM_RBUTTONUP);
    return WaitForPopupMenu(ProcessOf(hwnd));
}

}  // namespace harness
