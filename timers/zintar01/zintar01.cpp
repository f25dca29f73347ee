// zintar01: a small clock. A window timer ticks twice a second; each tick reads the local time,
// repaints the date and the time and writes the time into the title bar, so that it shows on the
// task bar while the window is minimised. A double click asks to close.
#include "shell.h"

static const UINT_PTR idClockTimer = 100;
static const UINT uClockInterval = 500;  // ms

static WCHAR szTime[64];  // empty until the first tick
static WCHAR szDate[64];

static HFONT CreateClockFont(int nHeight, BYTE charSet)
{
    return CreateFontW(nHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, charSet,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ ゴシック");
}

static void OnTick(HWND hwnd)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    wsprintfW(szTime, L"%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    wsprintfW(szDate, L"%d年%02d月%02d日", st.wYear, st.wMonth, st.wDay);
    InvalidateRect(hwnd, NULL, TRUE);
    SetWindowTextW(hwnd, szTime);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HFONT hFontDate = CreateClockFont(12, SHIFTJIS_CHARSET);
    SelectObject(hdc, hFontDate);
    TextOutW(hdc, 5, 5, szDate, lstrlenW(szDate));
    HFONT hFontTime = CreateClockFont(30, ANSI_CHARSET);
    SelectObject(hdc, hFontTime);
    SetTextColor(hdc, RGB(0, 0, 255));
    TextOutW(hdc, 10, 20, szTime, lstrlenW(szTime));
    // The paint DC goes back to the system with EndPaint; only then are the fonts free to go.
    EndPaint(hwnd, &ps);
    DeleteObject(hFontDate);
    DeleteObject(hFontTime);
}

static void OnClose(HWND hwnd)
{
    if (!ConfirmClose(hwnd))
        return;
    if (!KillTimer(hwnd, idClockTimer))
        MessageBoxW(hwnd, L"KillTimer Error!", L"Error", MB_ICONWARNING);
    DestroyWindow(hwnd);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        SetTimer(hwnd, idClockTimer, uClockInterval, NULL);
        return 0;
    case WM_TIMER:
        if (wParam != idClockTimer)
            break;
        OnTick(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The same question as the close button.
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE:
        OnClose(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"zintar01",
    .pszTitle = L"",
    .pfnWndProc = MainWndProc,
    .uClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
    .dwStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    .nWidth = 148,
    .nHeight = 82,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
