/*
 * Finds dialog boxes by caption and message boxes by exclusion, both by polling the process's
 * visible dialog windows until one fits or time runs out. Control text is read and set directly.
 */
#include "dialog_input.h"

#include <algorithm>

namespace harness {

bool SetControlText(HWND control, const std::wstring& text)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, (LPARAM)text.c_str(), SMTO_ABORTIFHUNG,
                               5000, &result) != 0 &&
           result != 0;
}

std::wstring ControlText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

HWND WaitForDialog(DWORD pid, const std::wstring& title, Duration timeout)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (WindowText(hwnd) == title) {
                    found = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    if (found != NULL)
        Barrier(found);
    return found;
}

MessageBoxInfo WaitForMessageBoxBesides(DWORD pid, const std::vector<HWND>& dialogs,
                                        Duration timeout)
{
    HWND box = NULL;
    WaitFor(
        [&] {
            // Dialog boxes and message boxes share the class #32770, so the caller's known dialogs
            // are skipped and the window must also have a control with the id 0xFFFF.
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (std::find(dialogs.begin(), dialogs.end(), hwnd) == dialogs.end() &&
                    GetDlgItem(hwnd, 0xFFFF) != NULL) {
                    box = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    // On a timeout the caller gets an empty result, whose hwnd it should test before using the
    // rest.
    if (box == NULL)
        return {};
    Barrier(box);
    return ReadMessageBox(box);
}

}  // namespace harness
