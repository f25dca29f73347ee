// sammick01: a pop-up menu at the point of a right click, loaded for each click and freed again.
#include "shell.h"
#include "resource.h"

static void ShowPopupMenu(HWND hwnd, LPARAM lParam)
{
    HMENU hMenu = LoadMenuW(hInst, L"MYPOPUP");
    HMENU hPopup = GetSubMenu(hMenu, 0);
    POINT pt = {LOWORD(lParam), HIWORD(lParam)};
    ClientToScreen(hwnd, &pt);
    // Returns when the menu closes; the chosen item arrives as WM_COMMAND.
    TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, hwnd,
                   NULL);
    DestroyMenu(hMenu);  // frees the drop-down with it
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_RBUTTONDOWN:
        ShowPopupMenu(hwnd, lParam);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case IDM_POPUP1:
            MessageBoxW(hwnd, L"ポップアップ1です", L"Popup1", MB_OK);
            return 0;
        case IDM_POPUP2:
            MessageBoxW(hwnd, L"ポップアップ2です", L"Popup2", MB_OK);
            return 0;
        }
        break;
    case WM_CLOSE:
        DestroyWindow(hwnd);  // no question
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"sammick01",
    .pszTitle = L"ミルテアポップアップ",
    .pfnWndProc = MainWndProc,
};
