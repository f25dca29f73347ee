// hovask01: a box and a picture dragged with the left button over a 600 x 400 white area. The scene
// is drawn off-screen and copied to the window in one piece, and the window holds the mouse
// capture while a drag lasts, so the drag goes on outside the window and ends wherever the button
// is released.
#include "shell.h"

static const int cxScene = 600;
static const int cyScene = 400;
static const int cxBox = 80;
static const int cyBox = 40;

static HDC hdcOffscreen;    // the scene is drawn here
static HBITMAP hbmOffscreen;
static HDC hdcPicture;      // holds hbmPicture, the source of every copy of the picture
static HBITMAP hbmPicture;
static int cxPicture, cyPicture;
static RECT rcBox;
static RECT rcPicture;
static POINT ptLast;        // the pointer at the previous drag step
static int bDragBox;
static int bDragPicture;

static void CenterMainWindow(HWND hwnd)
{
    int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    RECT rc = {0, 0, cxScene, cyScene};
    AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
    int cx = rc.right - rc.left;
    int cy = rc.bottom - rc.top;
    MoveWindow(hwnd, (cxScreen - cx) / 2, (cyScreen - cy) / 2, cx, cy, FALSE);
}

static void DrawScene()
{
    PatBlt(hdcOffscreen, 0, 0, cxScene, cyScene, WHITENESS);
    Rectangle(hdcOffscreen, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
    // Drawn last, so the picture covers the box where they overlap.
    BitBlt(hdcOffscreen, rcPicture.left, rcPicture.top, cxPicture, cyPicture, hdcPicture, 0, 0,
           SRCCOPY);
}

static void OnCreate(HWND hwnd)
{
    CenterMainWindow(hwnd);

    // The off-screen bitmap must match the window's colour format; one made for the memory DC
    // would be monochrome.
    hdcOffscreen = CreateCompatibleDC(NULL);
    HDC hdc = GetDC(hwnd);
    hbmOffscreen = CreateCompatibleBitmap(hdc, cxScene, cyScene);
    SelectObject(hdcOffscreen, hbmOffscreen);

    hbmPicture = (HBITMAP)LoadImageW(hInst, L"MYBMP", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
    // Zeroed, because GetObjectW leaves it untouched if the load failed: the picture is then
    // empty rather than of a size read from whatever the stack held.
    BITMAP bm = {};
    GetObjectW(hbmPicture, sizeof(bm), &bm);
    cxPicture = bm.bmWidth;
    cyPicture = bm.bmHeight;
    hdcPicture = CreateCompatibleDC(NULL);
    SelectObject(hdcPicture, hbmPicture);

    SetRect(&rcBox, 10, 10, 10 + cxBox, 10 + cyBox);
    SetRect(&rcPicture, 100, 100, 100 + cxPicture, 100 + cyPicture);
    DrawScene();
    ReleaseDC(hwnd, hdc);
}

// The whole scene is copied, whatever part of the window needs painting.
static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    BitBlt(hdc, 0, 0, cxScene, cyScene, hdcOffscreen, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
}

// A point on a shape's bounds does not hit it: the test is strict on all four sides.
static BOOL IsStrictlyInside(const RECT* rc, int x, int y)
{
    return rc->left < x && x < rc->right && rc->top < y && y < rc->bottom;
}

static BOOL StartDrag(HWND hwnd, int x, int y)
{
    if (IsStrictlyInside(&rcBox, x, y))
        bDragBox = 1;
    if (IsStrictlyInside(&rcPicture, x, y))
        bDragPicture = 1;
    if (!bDragBox && !bDragPicture)
        return FALSE;
    ptLast.x = x;
    ptLast.y = y;
    SetCapture(hwnd);
    return TRUE;
}

static void DragStep(HWND hwnd, int x, int y)
{
    int dx = x - ptLast.x;
    int dy = y - ptLast.y;
    if (bDragBox)
        SetRect(&rcBox, rcBox.left + dx, rcBox.top + dy, rcBox.left + dx + cxBox,
                rcBox.top + dy + cyBox);
    if (bDragPicture)
        SetRect(&rcPicture, rcPicture.left + dx, rcPicture.top + dy,
                rcPicture.left + dx + cxPicture, rcPicture.top + dy + cyPicture);
    DrawScene();
    // No erase: the copy in WM_PAINT covers the whole scene.
    InvalidateRect(hwnd, NULL, FALSE);
    ptLast.x = x;
    ptLast.y = y;
}

static void OnDestroy()
{
    if (bDragBox || bDragPicture)
        ReleaseCapture();
    // Each bitmap goes only after the DC that holds it.
    DeleteDC(hdcOffscreen);
    DeleteObject(hbmOffscreen);
    DeleteDC(hdcPicture);
    DeleteObject(hbmPicture);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The position is read as two unsigned 16-bit numbers: under capture, a point left of or
    // above the window reads as a large value, and the shape leaves to the right or bottom.
    int x = LOWORD(lParam);
    int y = HIWORD(lParam);

    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        if (StartDrag(hwnd, x, y))
            return 0;
        break;
    case WM_MOUSEMOVE:
        if (bDragBox || bDragPicture) {
            DragStep(hwnd, x, y);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (bDragBox || bDragPicture) {
            ReleaseCapture();
            bDragBox = 0;
            bDragPicture = 0;
            return 0;
        }
        break;
    case WM_CLOSE:
        if (ConfirmClose(hwnd))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"hovask01",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
