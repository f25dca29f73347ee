// wistel01: a status line with the pointer's position in client coordinates and whether the
// window holds the mouse capture. A left press takes the capture and the release gives it back,
// so while the button is held the line follows the pointer outside the window too.
#include "shell.h"

static const int cxStatus = 300;
static const int cyStatus = 50;

static HDC hdcOffscreen;  // the status line is drawn here and copied to the window
static HBITMAP hbmOffscreen;
static int bCapture;

// Draws the line into the off-screen bitmap, in the DC's default font, black on white.
static void WriteStatusLine(int x, int y, LPCWSTR pszCapture)
{
    WCHAR szLine[64];
    wsprintfW(szLine, L"(x = %d, y = %d) Capture = %s", x, y, pszCapture);
    PatBlt(hdcOffscreen, 0, 0, cxStatus, cyStatus, WHITENESS);
    TextOutW(hdcOffscreen, 10, 10, szLine, lstrlenW(szLine));
}

static void DrawStatusLine(HWND hwnd, int x, int y, LPCWSTR pszCapture)
{
    WriteStatusLine(x, y, pszCapture);
    // No erase: the copy in WM_PAINT covers the line's area.
    InvalidateRect(hwnd, NULL, FALSE);
}

static void OnCreate(HWND hwnd)
{
    // The bitmap must match the window's colour format; one made for the memory DC would be
    // monochrome.
    HDC hdc = GetDC(hwnd);
    hdcOffscreen = CreateCompatibleDC(NULL);
    hbmOffscreen = CreateCompatibleBitmap(hdc, cxStatus, cyStatus);
    SelectObject(hdcOffscreen, hbmOffscreen);
    WriteStatusLine(0, 0, L"無し");
    ReleaseDC(hwnd, hdc);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    BitBlt(hdc, 0, 0, cxStatus, cyStatus, hdcOffscreen, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Signed 16-bit halves: under capture a point left of or above the window reads negative.
    int x = (short)LOWORD(lParam);
    int y = (short)HIWORD(lParam);

    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        DrawStatusLine(hwnd, x, y, bCapture ? L"有り" : L"無し");
        return 0;
    case WM_LBUTTONDOWN:
        if (!bCapture) {
            SetCapture(hwnd);
            bCapture = 1;
        }
        DrawStatusLine(hwnd, x, y, L"有り");
        return 0;
    case WM_LBUTTONUP:
        // The release reaches the window wherever it happens, since the window holds the capture.
        if (bCapture) {
            ReleaseCapture();
            bCapture = 0;
        }
        DrawStatusLine(hwnd, x, y, L"無し");
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        DeleteDC(hdcOffscreen);
        DeleteObject(hbmOffscreen);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"wistel01",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
