// gorbet01: a status bar with a size grip along the bottom edge of the main window.
#include "shell.h"
#include "resource.h"

#include <commctrl.h>

static_assert(sizeof(INITCOMMONCONTROLSEX) == 8, "the size the control library checks");

static HWND hStatus;

static HWND CreateStatusBar(HWND hwnd)
{
    // Position and size 0: the bar places itself along the bottom of its parent.
    HWND hwndStatus = CreateWindowExW(0, STATUSCLASSNAMEW, NULL,
                                      WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, 0, 0,
                                      0, 0, hwnd, (HMENU)IDC_STATUS, hInst, NULL);
    // Parts rather than one simple text; with no SB_SETPARTS, part 0 spans the whole bar.
    SendMessageW(hwndStatus, SB_SIMPLE, FALSE, 0);
    SendMessageW(hwndStatus, SB_SETTEXTW, 0, (LPARAM)L"ミルテアステータスバー");
    return hwndStatus;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        INITCOMMONCONTROLSEX icc = {};
        icc.dwSize = sizeof(icc);
        icc.dwICC = ICC_BAR_CLASSES;
        InitCommonControlsEx(&icc);
        hStatus = CreateStatusBar(hwnd);
        return 0;
    }
    case WM_SIZE:
        // The bar moves itself to the new bottom edge and width when it is told the new size.
        SendMessageW(hStatus, WM_SIZE, wParam, lParam);
        return 0;
    case WM_DESTROY:
        DestroyWindow(hStatus);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"gorbet01",
    .pszTitle = L"ミルテアステータスバー",
    .pfnWndProc = MainWndProc,
};
