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

bool MovePointer(POINT screen)
{
    auto there = [&] {
        POINT now;
        return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Under Wine the display's own pointer must move too: its later events would
        // otherwise carry the old position.
        SetCursorPos(screen.x, screen.y);
        SendMouseMove(GetDesktopWindow(), screen.x, screen.y);
        if (!WaitFor(there, 1s))
            continue;
        // The window under the pointer may still have a pointer event of the display to
        // handle, which would move the pointer back: let its thread catch up, then look again.
        Barrier(WindowFromPoint(screen));
        if (there())
            return true;
    }
    ADD_FAILURE() << "the pointer did not reach (" << screen.x << "," << screen.y << ")";
    return false;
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
