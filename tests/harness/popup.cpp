#include "popup.h"

#include <gtest/gtest.h>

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
    return menu;
}

bool WaitPopupMenuClosed(DWORD pid, Duration timeout)
{
    return WaitFor([pid] { return OpenPopupMenu(pid) == NULL; }, timeout);
}


bool Retried(const std::function<bool()>& attempt, int times)
{
    for (int i = 0; i < times; ++i)
        if (attempt())
            return true;
    return false;
}

void ClickAt(POINT screen, bool left)
{
    if (!MovePointer(screen))
        return;
    SendMouseButton(left, true);
    SendMouseButton(left, false);
}

}  // namespace harness
