// prowen01: a menu bar with one drop-down menu and one command item of its own.
#include "shell.h"
#include "resource.h"

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            // The same path as the close box, with the same question.
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case IDM_ABOUT:
            MessageBoxW(hwnd, L"ミルテア・プロジェクト作\nメニュー", L"about", MB_OK);
            return 0;
        }
        break;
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
    .pszClassName = L"prowen01",
    .pszTitle = L"ミルテアMenu",
    .pfnWndProc = MainWndProc,
    .pszMenu = L"MYMENU",
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
