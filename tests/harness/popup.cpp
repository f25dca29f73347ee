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
    HWND menu = NULL;
    WaitFor([&] { return (menu = OpenPopupMenu(pid)) != NULL; }, timeout);
    // The menu's thread answers only from inside its tracking loop.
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
