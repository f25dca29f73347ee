#include "tray.h"

#include "input.h"
#include "pixels.h"
#include "pointer.h"
#include "window_info.h"
#include "popup.h"

#include <gtest/gtest.h>

namespace harness {

HWND Taskbar()
{
    HWND tray = FindWindowW(L"Shell_TrayWnd", NULL);
    return tray != NULL && IsWindowVisible(tray) ? tray : NULL;
}

namespace {

// Each icon shows in a window of its own inside the notification area.
HWND TrayIconWindow()
{
    HWND tray = Taskbar();
    if (tray == NULL)
        return NULL;
    for (HWND child = FindWindowExW(tray, NULL, L"__wine_tray_icon", NULL); child != NULL;
         child = FindWindowExW(tray, child, L"__wine_tray_icon", NULL))
        if (IsWindowVisible(child))
            return child;
    return NULL;
}

}  // namespace

RECT TrayIconRect()
{
    RECT none = {0, 0, 0, 0};
    HWND icon = TrayIconWindow();
    if (icon == NULL)
        return none;
    // What is drawn over the icon window's background (its corner).
    Pixels shown = CaptureClient(icon);
    RECT ink = shown.InkBounds(shown.At(0, 0));
    if (IsRectEmpty(&ink))
        return none;
    POINT origin = {0, 0};
    ClientToScreen(icon, &origin);
    OffsetRect(&ink, origin.x, origin.y);
    return ink;
}

bool TrayIconShown()
{
    RECT rc = TrayIconRect();
    return !IsRectEmpty(&rc);
}

void MouseOnTrayIcon(UINT msg, POINT& pointer)
{
    // The area draws its icons again when it is uncovered or activated, blank between the
    // erase and the drawing: the icon is looked for until it is drawn.
    RECT icon = {};
    WaitFor([&] {
        icon = TrayIconRect();
        return !IsRectEmpty(&icon);
    });
    if (IsRectEmpty(&icon)) {
        ADD_FAILURE() << "no icon in the notification area";
        return;
    }
    pointer = {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    MovePointerOnScreen(pointer);
    // Wine answers GetCursorPos with the display's own pointer once ours has rested a while:
    // a last small move keeps it fresh for the program that asks.
    SendMouseMove(GetDesktopWindow(), pointer.x - 1, pointer.y);
    SendMouseMove(GetDesktopWindow(), pointer.x, pointer.y);
    // The display gives the event to the window under the pointer, the icon's own.
    HWND target = TrayIconWindow();
    POINT at = pointer;
    ScreenToClient(target, &at);
    PostMessageW(target, msg, 0, MAKELPARAM(at.x, at.y));
}

HWND OpenTrayIconMenu(DWORD pid, POINT& pointer)
{
    MouseOnTrayIcon(WM_RBUTTONDOWN, pointer);
    MouseOnTrayIcon(WM_RBUTTONUP, pointer);
    return WaitForPopupMenu(pid);
}

}  // namespace harness
