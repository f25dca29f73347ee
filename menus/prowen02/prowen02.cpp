// prowen02: menu items with shortcut keys, and the accelerator table that makes the keys work.
// The shell's loop translates "MYACCEL" for the main window before anything else.
#include "shell.h"
#include "resource.h"

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // Only the low word: a menu choice and an accelerator key do the same thing.
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        case IDM_ABOUT:
            MessageBoxW(hwnd, L"ミルテア・プロジェクト作", L"About", MB_OK);
            break;
        case IDM_OPTION1:
            MessageBoxW(hwnd, L"オプション1です", L"Option1", MB_OK);
            break;
        case IDM_OPTION2:
            MessageBoxW(hwnd, L"オプション2です", L"Option2", MB_OK);
            break;
        }
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"prowen02",
    .pszTitle = L"ミルテアメニュー",
    .pfnWndProc = MainWndProc,
    .pszMenu = L"MYMENU",
    .loop = ShellLoop::Accelerators,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
