// lobbrin01: moves itself between its window and an icon in the notification area, with a
// pop-up menu in each place.
#include "shell.h"
#include "resource.h"

#include <shellapi.h>

#define WM_TRAYICON (WM_APP + 1)  // the icon's mouse events, sent by the shell

#ifndef _WIN64
static_assert(sizeof(NOTIFYICONDATAW) == 956, "the structure of the Windows Vista headers");
#endif

static NOTIFYICONDATAW nid;
static int bInTray;

static void ToTray(HWND hwnd)
{
    ZeroMemory(&nid, sizeof(nid));
    nid.cbSize = sizeof(nid);
    nid.hWnd = hwnd;
    nid.uID = ID_TRAY_ICON;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_TRAYICON;
    nid.hIcon = (HICON)LoadImageW(hInst, L"MYICON", IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
    lstrcpyW(nid.szTip, L"ミルテアタスクトレイ");
    Shell_NotifyIconW(NIM_ADD, &nid);
    ShowWindow(hwnd, SW_HIDE);
    bInTray = 1;
}

// The shell keeps its own copy of the picture, so ours goes as soon as the icon is removed.
static void RemoveTrayIcon(void)
{
    Shell_NotifyIconW(NIM_DELETE, &nid);  // found by hWnd and uID
    DestroyIcon(nid.hIcon);
    nid.hIcon = NULL;
}

static void FromTray(HWND hwnd)
{
    RemoveTrayIcon();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    bInTray = 0;
}

// Shows sub-menu 0 of the menu resource `pszMenu` at the screen point `pt`.
static void TrackMenu(HWND hwnd, LPCWSTR pszMenu, POINT pt, UINT uFlags)
{
    HMENU hMenu = LoadMenuW(hInst, pszMenu);
    TrackPopupMenu(GetSubMenu(hMenu, 0), uFlags, pt.x, pt.y, 0, hwnd, NULL);
    DestroyMenu(hMenu);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_RBUTTONDOWN: {
        POINT pt = {LOWORD(lParam), HIWORD(lParam)};
        ClientToScreen(hwnd, &pt);
        TrackMenu(hwnd, L"MYMENU", pt, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON);
        return 0;
    }
    case WM_TRAYICON:
        if (lParam == WM_RBUTTONDOWN) {
            POINT pt;
            GetCursorPos(&pt);
            // The window must be in the foreground, hidden as it is, or the menu will not
            // close when the user clicks elsewhere.
            SetForegroundWindow(hwnd);
            // Opens upwards from the pointer, away from the taskbar.
            TrackMenu(hwnd, L"MYTRAY", pt, TPM_BOTTOMALIGN | TPM_LEFTALIGN | TPM_LEFTBUTTON);
            return 0;
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_TO_TRAY:
            ToTray(hwnd);
            break;
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        case IDM_FROM_TRAY:
            FromTray(hwnd);
            break;
        }
        return 0;
    case WM_CLOSE:
        // No icon may outlive the program.
        if (bInTray)
            RemoveTrayIcon();
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"lobbrin01",
    .pszTitle = L"ミルテアタスクトレイ",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::Program,
};
