// tulvar06: an ellipse and a pie with the DC's default pen and brush, then in red dots what
// defines them: their bounding rectangles and the pie's two radial lines.
#include "shell.h"

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    Ellipse(hdc, 10, 10, 110, 60);
    // The arc runs counterclockwise from the ray towards (250, 20) to the ray towards (100, 90),
    // over the top and the left: the wedge left out opens toward the lower right.
    Pie(hdc, 120, 10, 220, 60, 250, 20, 100, 90);

    HPEN hPen = CreatePen(PS_DOT, 0, RGB(255, 0, 0));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    // Hollow, so that the figures stay visible inside their rectangles.
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 10, 10, 110, 60);
    Rectangle(hdc, 120, 10, 220, 60);
    // From the centre of the pie's rectangle out to the two radial points.
    MoveToEx(hdc, 170, 35, NULL);
    LineTo(hdc, 250, 20);
    MoveToEx(hdc, 170, 35, NULL);
    LineTo(hdc, 100, 90);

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
    .pszClassName = L"tulvar06",
    .pszTitle = L"ミルテア楕円と弧",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
