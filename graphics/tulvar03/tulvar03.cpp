// tulvar03: six overlapping squares with one red outline, filled with a solid brush, four hatch
// brushes and finally the hollow stock brush.
#include "shell.h"

// Squares 2 to 5: each steps 50 pixels down and right of the one before.
static const struct {
    RECT rc;
    int nHatch;
    COLORREF color;
} hatched[] = {
    {{50, 50, 150, 150}, HS_BDIAGONAL, RGB(255, 0, 0)},
    {{100, 100, 200, 200}, HS_FDIAGONAL, RGB(0, 0, 255)},
    {{150, 150, 250, 250}, HS_CROSS, RGB(255, 0, 255)},
    {{200, 200, 300, 300}, HS_DIAGCROSS, RGB(255, 255, 0)},
};

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    HPEN hPen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HBRUSH hBrush = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    Rectangle(hdc, 10, 10, 100, 100);

    // The DC's opaque white background fills the gaps between the hatch lines, so each square
    // covers what it overlaps.
    for (const auto& square : hatched) {
        hBrush = CreateHatchBrush(square.nHatch, square.color);
        DeleteObject(SelectObject(hdc, hBrush));
        Rectangle(hdc, square.rc.left, square.rc.top, square.rc.right, square.rc.bottom);
    }

    // The hollow brush leaves what lies inside the last square as it is.
    DeleteObject(SelectObject(hdc, GetStockObject(NULL_BRUSH)));
    Rectangle(hdc, 250, 250, 350, 350);

    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hPen);
    EndPaint(hwnd, &ps);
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
    .pszClassName = L"tulvar03",
    .pszTitle = L"ミルテア四角形",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
