// tulvar05: filled polygons from point arrays. The DC's default fill mode, alternate, fills the
// crossing figure as two triangles and leaves the overlap of the two figures drawn together
// unfilled.
#include "shell.h"

// Four corners whose sides cross.
static const POINT ptPolygon[] = {{20, 20}, {20, 80}, {120, 50}, {100, 100}};
// A quadrilateral, then a triangle that overlaps it.
static const POINT ptPolyPolygon[] = {{150, 20}, {200, 25}, {210, 70}, {145, 65},
                                      {180, 10}, {160, 90}, {205, 100}};
static const int nPolyCounts[] = {4, 3};

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HBRUSH hBrush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    // Each figure is closed from its last point back to its first.
    Polygon(hdc, ptPolygon, 4);
    PolyPolygon(hdc, ptPolyPolygon, nPolyCounts, 2);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hBrush);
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
    .pszClassName = L"tulvar05",
    .pszTitle = L"ミルテア多角形",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
