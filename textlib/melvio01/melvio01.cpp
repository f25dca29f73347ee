// melvio01: one line of text drawn at every paint through MyTextOut of melviolib.dll. The program
// is linked against the library's import library, so the loader maps the library and resolves
// MyTextOut before any of this code runs; without the library the program does not start.
#include "shell.h"
#include "melviolib.h"

static const WCHAR szText[] = L"ミルテアWindowsプログラミング";

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        MyTextOut(hdc, 10, 10, szText);
        EndPaint(hwnd, &ps);
        return 0;
    }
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
    .pszClassName = L"melvio",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO,
};
