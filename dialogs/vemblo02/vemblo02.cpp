// vemblo02: an edit box and a push button created straight on the main window. The button shows
// what was typed in a message box and empties the edit box.
#include "shell.h"
#include "resource.h"

static HWND hEdit;
static HWND hButton;

// Holds the longest text the edit box accepts, with its terminator.
static const int cchText = 64;

static void OnCreate(HWND hwnd)
{
    hEdit = CreateWindowExW(0, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, 10, 10,
                            200, 25, hwnd, (HMENU)IDC_EDIT, hInst, NULL);
    hButton = CreateWindowExW(0, L"BUTTON", L"押す", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 85, 45,
                              50, 30, hwnd, (HMENU)IDC_BUTTON, hInst, NULL);
    SendMessageW(hEdit, EM_LIMITTEXT, cchText - 1, 0);
}

static void OnButton(HWND hwnd)
{
    WCHAR szText[cchText];
    GetWindowTextW(hEdit, szText, cchText);
    MessageBoxW(hwnd, szText, L"ミルテアコントロール", MB_OK);
    SetWindowTextW(hEdit, L"");
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_SETFOCUS:
        // Whenever the window gets the focus back, the user can type at once.
        SetFocus(hEdit);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BUTTON)
            OnButton(hwnd);
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd)) {
            DestroyWindow(hEdit);
            DestroyWindow(hButton);
            DestroyWindow(hwnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"vemblo02",
    .pszTitle = L"ミルテアコントロール",
    .pfnWndProc = MainWndProc,
    .nWidth = 230,
    .nHeight = 125,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
