/*
 * Picks a dialog box by caption among those that hold an edit control, and sets control text with
 * a five-second limit.
 */
#include "dialog_box.h"

namespace harness {

namespace {

bool HasEdit(HWND hwnd)
{
    // Walks the direct children only; an edit nested inside another child does not count.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassName(child) == L"Edit")
            return true;
    return false;
}

}  // namespace

HWND WaitForDialog(DWORD pid, const std::wstring& title, Duration timeout)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (HasEdit(hwnd) && WindowText(hwnd) == title) {
                    found = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    if (found)
        Barrier(found);
    return found;
}

bool SetControlText(HWND dialog, int id, const std::wstring& text)
{
    DWORD_PTR result = 0;
    // Both must hold: the window answered in time, and its answer to WM_SETTEXT was TRUE.
    return SendMessageTimeoutW(GetDlgItem(dialog, id), WM_SETTEXT, 0, (LPARAM)text.c_str(),
                               SMTO_ABORTIFHUNG, 5000, &result) != 0 &&
           result == TRUE;
}

}  // namespace harness
