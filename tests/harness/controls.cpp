#include "controls.h"

#include "input.h"
#include "window_info.h"

#include <cwctype>

namespace harness {

LRESULT SendTo(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, ScaledMs(5s), &result))
        return 0;
    return (LRESULT)result;
}

bool SetText(HWND control, const std::wstring& text)
{
    return SendTo(control, WM_SETTEXT, 0, (LPARAM)text.c_str()) == TRUE;
}

std::vector<HWND> Dialogs(DWORD pid, const std::wstring& caption)
{
    std::vector<HWND> found;
    for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
        if (WindowText(hwnd) == caption)
            found.push_back(hwnd);
    return found;
}

std::wstring ControlText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

HWND WaitForDialog(DWORD pid, const std::wstring& caption, Duration timeout)
{
    HWND dialog = NULL;
    WaitFor(
        [&] {
            std::vector<HWND> found = Dialogs(pid, caption);
            dialog = found.empty() ? NULL : found.front();
            return dialog != NULL;
        },
        timeout);
    if (dialog != NULL)
        Barrier(dialog);
    return dialog;
}

void MoveBeside(HWND window, HWND anchor)
{
    RECT rc;
    GetWindowRect(anchor, &rc);
    SetWindowPos(window, NULL, rc.right + 8, rc.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Barrier(window);
    Barrier(anchor);
}

void PostKey(HWND hwnd, WORD vk)
{
    LPARAM scan = (LPARAM)MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16;
    PostMessageW(hwnd, WM_KEYDOWN, vk, scan | 1);
    // The key-up adds bit 30 (key was down) and bit 31 (being released): scan code 0x1C gives
    // 0x001C0001 for the press and 0xC01C0001 here.
    PostMessageW(hwnd, WM_KEYUP, vk, scan | 1 | (1u << 30) | (1u << 31));
}

void PostChars(HWND hwnd, const std::wstring& text)
{
    for (wchar_t c : text)
        PostMessageW(hwnd, WM_CHAR, c, 1);
}

void TypeText(const std::wstring& text)
{
    for (wchar_t c : text)
        SendKeyChord({}, (WORD)std::towupper(c));
}

}  // namespace harness
