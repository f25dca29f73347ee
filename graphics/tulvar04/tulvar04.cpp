// tulvar04: a pink card with rounded corners and no outline, an author line written on the
// default opaque background and a three-line title written on a transparent one.
#include "shell.h"

static RECT rcAuthor;
static RECT rcTitle;

static const WCHAR szAuthor[] = L"ヴォルネ・著";
static const WCHAR szTitle[] = L"ミルテア\nWindows\nプログラミング";

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    HPEN hPen = CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HBRUSH hBrush = CreateSolidBrush(RGB(255, 200, 255));
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    RoundRect(hdc, 20, 20, 220, 120, 10, 10);

    COLORREF crOldText = SetTextColor(hdc, RGB(0, 0, 255));
    // Still the opaque white background: the author line sits on a white band.
    DrawTextW(hdc, szAuthor, -1, &rcAuthor, DT_CENTER);
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, szTitle, -1, &rcTitle, DT_CENTER);

    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
    SetTextColor(hdc, crOldText);
    SetBkMode(hdc, nOldMode);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        SetRect(&rcAuthor, 30, 30, 210, 50);
        SetRect(&rcTitle, 30, 50, 210, 110);
        return 0;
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
    .pszClassName = L"tulvar04",
    .pszTitle = L"ミルテア四角形",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
