// talmeo02: a modeless dialog box, opened and destroyed by menu or by F5 and F6, hands a name to
// the main window. The message loop offers every message to the dialog first.
#include "shell.h"
#include "resource.h"

// The last name taken from the dialog, with its terminator; a longer name is cut.
static const int cchName = 32;
static WCHAR szName[cchName];

static HMENU hMenu;
static HWND hParent;  // the dialog's owner, the main window

// `hDlg` (the shell's) keeps the last dialog's handle after it is destroyed, so whether a dialog
// exists is always asked with IsWindow.

static void OnPaint(HWND hwnd)
{
    WCHAR szText[64];
    if (lstrcmpW(szName, L"") != 0)
        wsprintfW(szText, L"入力された氏名は%sさんです", szName);
    else
        lstrcpyW(szText, L"まだ名前の入力はありません");
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TextOutW(hdc, 10, 10, szText, lstrlenW(szText));
    EndPaint(hwnd, &ps);
}

// Only the meaningful one of open and close can be chosen; the accelerators follow the menu,
// because TranslateAccelerator sends no command for a grayed item.
static void OnInitMenu(HWND hwnd)
{
    if (IsWindow(hDlg)) {
        EnableMenuItem(hMenu, IDM_OPEN, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(hMenu, IDM_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    } else {
        EnableMenuItem(hMenu, IDM_OPEN, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(hMenu, IDM_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    DrawMenuBar(hwnd);
}

static INT_PTR CALLBACK NameDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        hParent = GetParent(hwndDlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // The dialog stays open with its text; the main window shows the new name.
            GetDlgItemTextW(hwndDlg, IDC_NAME, szName, cchName);
            InvalidateRect(hParent, NULL, TRUE);
            return TRUE;
        case IDCANCEL:
            SetDlgItemTextW(hwndDlg, IDC_NAME, L"");
            return TRUE;
        case IDC_DISMISS:
            // A modeless dialog is destroyed, never ended with EndDialog.
            DestroyWindow(hwndDlg);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        hMenu = GetMenu(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_INITMENU:
        OnInitMenu(hwnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        case IDM_OPEN:
            hDlg = CreateDialogParamW(hInst, L"MYDLG", hwnd, NameDlgProc, 0);
            ShowWindow(hDlg, SW_SHOWNORMAL);
            break;
        case IDM_CLOSE:
            DestroyWindow(hDlg);
            break;
        }
        return 0;
    case WM_CLOSE:
        // No question: the main window always closes, taking an open dialog with it.
        if (IsWindow(hDlg)) {
            MessageBoxW(hwnd, L"ダイアログを破棄します", L"破棄", MB_OK);
            DestroyWindow(hDlg);
        }
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"talmeo02",
    .pszTitle = L"ミルテアモードレスダイアログボックス",
    .pfnWndProc = MainWndProc,
    .pszMenu = L"MYMENU",
    .loop = ShellLoop::ModelessThenAccelerators,
};
