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
    SendInput(1, &in, sizeof(in));
    // Under Wine the display's own pointer stays where it was, and the next pointer event from
    // the display (a window appearing under it, a press) throws the position back there.
    SetCursorPos(pt.x, pt.y);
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
