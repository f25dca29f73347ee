// koppel01x: one line of text drawn once through a window DC, right after the window is shown.
// The program does no painting of its own, so the next repaint of that area erases the text.
#include "shell.h"

static const WCHAR szText[] = L"ミルテアWindowsプログラミング";

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

static void DrawString(HWND hwnd)
{
    HDC hdc = GetDC(hwnd);
    TextOutW(hdc, 10, 10, szText, lstrlenW(szText));
    ReleaseDC(hwnd, hdc);
}

const ShellConfig shellConfig = {
    .pszClassName = L"koppel01x",
    .pszTitle = L"文字列を表示する",
    .pfnWndProc = MainWndProc,
    .pfnAfterShow = DrawString,
};
