#include "input.h"

#include "window_info.h"

namespace harness {

void RequestClose(HWND hwnd)
{
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void PostCommand(HWND hwnd, int id)
{
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void PostClick(HWND hwnd, int x, int y, UINT downMsg, UINT upMsg)
{
    LPARAM at = MAKELPARAM(x, y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hwnd, downMsg, downMsg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageW(hwnd, upMsg, 0, at);
}

bool BringToFront(HWND hwnd)
{
    return WaitFor(
        [hwnd] {
            if (GetForegroundWindow() == hwnd)
                return true;
            SetForegroundWindow(hwnd);
            return false;
        },
        2s);
}

void SendKeyChord(const std::vector<WORD>& modifiers, WORD key)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = (WORD)MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD m : modifiers)
        add(m, false);
    add(key, false);
    add(key, true);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        add(*it, true);
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

namespace {

// One pointer event at client coordinates of `hwnd`: a move there, and the button change in
// `buttons` if any.
void SendMouseAt(HWND hwnd, int x, int y, DWORD buttons)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // The system maps back with dx * width / 65536, rounded down: round up here, or a pixel
    // whose normalized position is not a whole number lands one pixel short.
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    in.mi.dx = (pt.x * 65536 + cx - 1) / cx;
    in.mi.dy = (pt.y * 65536 + cy - 1) / cy;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    // Under Wine the display has a pointer of its own, which must move too: the next pointer event
    // from the display (a window appearing under it, a press) would throw the position back to
    // it. It moves first. Wine moves it with a grab of the pointer, and the desktop process, which
    // owns the virtual desktop's X window, reports that grab as a pointer event at the point the
    // pointer left, as late as the desktop's thread gets to it: after the test's event, a window
    // that holds the capture would take that old point last (and a move sent while the window
    // takes it merges into it unseen). So the desktop's thread reads its display events (it may
    // answer the first message before it reads them, and reads them before it waits for the
    // next), the window takes what they made, and then the test's event goes in, the last.
    SetCursorPos(pt.x, pt.y);
    Barrier(GetDesktopWindow());
    Barrier(GetDesktopWindow());
    Barrier(hwnd);
    SendInput(1, &in, sizeof(in));
}

}  // namespace

void SendMouseMove(HWND hwnd, int x, int y)
{
    SendMouseAt(hwnd, x, y, 0);
}

void SendMouseButton(HWND hwnd, int x, int y, bool left, bool down)
{
    if (left)
        SendMouseAt(hwnd, x, y, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    else
        SendMouseAt(hwnd, x, y, down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
}

void ReleaseLeftButton()
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(in));
}

}  // namespace harness
