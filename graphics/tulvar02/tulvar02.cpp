// tulvar02: the pen styles of GDI, one horizontal line each, drawn with pens made for each paint.
#include "shell.h"

static const struct {
    int nStyle;
    int nWidth;
    COLORREF color;
    int y;
} lines[] = {
    {PS_SOLID, 3, RGB(255, 0, 0), 20},
    // Width 0 is one device pixel: GDI draws dashes and dots only with pens that thin.
    {PS_DASH, 0, RGB(0, 0, 255), 40},
    {PS_DOT, 0, RGB(0, 255, 0), 60},
    {PS_DASHDOT, 0, RGB(255, 0, 0), 80},
    {PS_DASHDOTDOT, 0, RGB(0, 0, 255), 100},
};
static const int nLines = sizeof(lines) / sizeof(lines[0]);

static void OnPaint(HWND hwnd)
{
    HPEN hPens[nLines];
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < nLines; i++) {
        hPens[i] = CreatePen(lines[i].nStyle, lines[i].nWidth, lines[i].color);
        SelectObject(hdc, hPens[i]);
        MoveToEx(hdc, 20, lines[i].y, NULL);
        // LineTo stops just before its end point: the lines cover x = 20 to 249.
        LineTo(hdc, 250, lines[i].y);
    }
    // The gaps of the styled lines take the DC's opaque white background.
    EndPaint(hwnd, &ps);
    // The paint DC is released, so none of the pens is selected any more.
    for (int i = 0; i < nLines; i++)
        DeleteObject(hPens[i]);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd);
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
    .pszClassName = L"tulvar02",
    .pszTitle = L"ミルテアグラフィックス",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
