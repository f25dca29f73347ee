// yemmor01: each press of the left mouse button plays "sound1.wav" from the current directory.
// The sound plays on by itself, so the window keeps answering while it lasts.
#include "shell.h"

#include <mmsystem.h>

static const WCHAR szText[] = L"左クリックすると音が出ます";

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    TextOutW(hdc, 20, 20, szText, lstrlenW(szText));
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        // A press while the sound plays starts it again from the beginning. Without the file,
        // the system's default sound plays instead.
        PlaySoundW(L"sound1.wav", NULL, SND_FILENAME | SND_ASYNC);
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
    .pszClassName = L"yemmor01",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
