// tulvar01x: 100000 dots of random colours at random places, set one by one at every paint.
#include "shell.h"

#include <stdlib.h>
#include <time.h>

static const int nDots = 100000;

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int width = rc.right, height = rc.bottom;
    if (width > 0 && height > 0) {
        for (int i = 0; i < nDots; i++) {
            // Five draws in a fixed order: the same seed always gives the same picture.
            int x = rand() % width;
            int y = rand() % height;
            int red = rand() % 256;
            int green = rand() % 256;
            int blue = rand() % 256;
            // A point outside the clipping region fails: when only part of the window is
            // repainted, most points are.
            if (!SetPixelV(hdc, x, y, RGB(red, green, blue))) {
                MessageBoxW(hwnd, L"SetPixel Error!", L"Error", MB_OK);
                break;
            }
        }
    }
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        srand((unsigned)time(NULL));
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"tulvar01",
    .pszTitle = L"ミルテアグラフィックス",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
};
