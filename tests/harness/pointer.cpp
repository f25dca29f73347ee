#include "pointer.h"

#include "window_info.h"

#include <gtest/gtest.h>

#include <chrono>

namespace harness {

bool MovePointerInClient(HWND hwnd, int x, int y)
{
    POINT target = {x, y};
    ClientToScreen(hwnd, &target);
    SendMouseMove(hwnd, x, y);
    // A display event of an earlier position can come late, on a busy machine later than a few
    // rounds of the window's loop: the pointer must stay put for some rounds and a while.
    const auto settle = std::chrono::milliseconds(300);
    int steady = 0;
    auto since = std::chrono::steady_clock::now();
    return WaitFor([&] {
        Barrier(hwnd);
        POINT now;
        GetCursorPos(&now);
        if (now.x != target.x || now.y != target.y) {
            steady = 0;
            SendMouseMove(hwnd, x, y);
            return false;
        }
        if (steady++ == 0)
            since = std::chrono::steady_clock::now();
        return steady >= 4 && std::chrono::steady_clock::now() - since >= settle;
    });
}

bool MovePointerOnScreen(POINT screen)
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

HWND MouseCaptureOf(HWND hwnd)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, NULL), &info))
        return NULL;
    return info.hwndCapture;
}

void ClickAt(POINT screen, bool left)
{
    if (!MovePointerOnScreen(screen))
        return;
    SendMouseButton(GetDesktopWindow(), screen.x, screen.y, left, true);
    SendMouseButton(GetDesktopWindow(), screen.x, screen.y, left, false);
}

bool Mouse::MoveTo(int x, int y)
{
    at_ = {x, y};
    return MovePointerInClient(hwnd_, x, y);
}

void Mouse::Button(bool down)
{
    SendMouseButton(hwnd_, at_.x, at_.y, true, down);
    down_ = down;
    Barrier(hwnd_);
}

bool Mouse::Drag(POINT from, POINT to)
{
    if (!MoveTo(from.x, from.y))
        return false;
    Button(true);
    bool moved = MoveTo(to.x, to.y);
    Button(false);
    return moved;
}

}  // namespace harness
