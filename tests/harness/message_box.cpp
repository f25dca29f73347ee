#include "message_box.h"

#include "pixels.h"
#include "window_info.h"

#include <gtest/gtest.h>

namespace harness {

namespace {

// The standard icons a message box can show, drawn by the test on the box's background and
// compared with the box's icon control.
BoxIcon IdentifyIcon(HWND iconControl)
{
    // Wine keeps the icon control of a box without an icon: visible, empty (or of no size) and
    // over the text.
    DWORD_PTR icon = 0;
    RECT shape = {};
    GetWindowRect(iconControl, &shape);
    if (!SendMessageTimeoutW(iconControl, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, ScaledMs(5s), &icon) ||
        icon == 0 || IsRectEmpty(&shape))
        return BoxIcon::None;

    struct Candidate {
        LPCWSTR id;
        BoxIcon icon;
    } candidates[] = {{IDI_QUESTION, BoxIcon::Question},
                      {IDI_WARNING, BoxIcon::Warning},
                      {IDI_ERROR, BoxIcon::Error},
                      {IDI_INFORMATION, BoxIcon::Information}};
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    BoxIcon result = BoxIcon::Other;
    // The box may show before its icon is drawn: look again until one of the icons is there.
    WaitFor(
        [&] {
            RECT rc;
            GetWindowRect(iconControl, &rc);
            Pixels shown = CaptureScreen({rc.left, rc.top, rc.left + cx, rc.top + cy});
            for (const Candidate& c : candidates) {
                Pixels drawn = Render(cx, cy, [&](HDC dc) {
                    HBRUSH background = CreateSolidBrush(shown.At(0, 0));
                    RECT all = {0, 0, cx, cy};
                    FillRect(dc, &all, background);
                    DeleteObject(background);
                    DrawIconEx(dc, 0, 0, LoadIconW(NULL, c.id), cx, cy, 0, NULL, DI_NORMAL);
                });
                if (drawn == shown) {
                    result = c.icon;
                    return true;
                }
            }
            return false;
        },
        2s);
    return result;
}

// A message box is a #32770 with its text in the static control 0xFFFF and nothing but static
// controls and buttons; a program's own dialog boxes have other controls (edits, lists) even
// where they also have a static control -1 (0xFFFF).
bool IsMessageBox(HWND hwnd)
{
    if (ClassName(hwnd) != L"#32770" || GetDlgItem(hwnd, 0xFFFF) == NULL)
        return false;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring cls = ClassName(child);
        if (cls != L"Static" && cls != L"Button")
            return false;
    }
    return true;
}

}  // namespace

MessageBoxInfo ReadMessageBox(HWND box)
{
    MessageBoxInfo info;
    info.hwnd = box;
    info.owner = GetWindow(box, GW_OWNER);
    info.title = WindowText(box);
    info.text = WindowText(GetDlgItem(box, 0xFFFF));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        std::wstring cls = ClassName(child);
        if (cls == L"Button")
            info.buttonIds.push_back(GetDlgCtrlID(child));
        else if (cls == L"Static" && (Style(child) & SS_TYPEMASK) == SS_ICON)
            info.icon = IdentifyIcon(child);
    }
    return info;
}

MessageBoxInfo WaitForMessageBox(DWORD pid, Duration timeout)
{
    return WaitForAnotherMessageBox(pid, {}, timeout);
}

MessageBoxInfo WaitForAnotherMessageBox(DWORD pid, const std::vector<HWND>& known,
                                        Duration timeout)
{
    HWND box = NULL;
    WaitFor(
        [&] {
            // A box can show before it has its texts; a finished one always has a title (the
            // system puts "Error" where the program gives none).
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (IsMessageBox(hwnd) && std::find(known.begin(), known.end(), hwnd) == known.end() &&
                    !WindowText(hwnd).empty()) {
                    box = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    if (box == NULL)
        return {};
    Barrier(box);
    // The title comes before the text: read until two readings agree.
    MessageBoxInfo info = ReadMessageBox(box);
    WaitFor(
        [&] {
            MessageBoxInfo again = ReadMessageBox(box);
            bool same = again.title == info.title && again.text == info.text &&
                        again.buttonIds == info.buttonIds && again.icon == info.icon;
            info = again;
            return same;
        },
        1s);
    return info;
}

bool AnswerMessageBox(HWND box, int id)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(box, id));
    return WaitFor([box] { return !IsWindow(box); });
}

bool NoMessageBox(DWORD pid, Duration wait)
{
    return !WaitFor(
        [pid] {
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (IsMessageBox(hwnd))
                    return true;
            return false;
        },
        wait);
}

}  // namespace harness
