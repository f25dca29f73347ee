// bodrel01: plays an audio CD through the media control interface. The "cdaudio" device is open
// while the window lives; of the two buttons PLAY and STOP exactly one can be pressed.
#include "shell.h"

#include <mmsystem.h>

#include "resource.h"

static MCI_OPEN_PARMSW mciOpen;  // wDeviceID is 0 when the device could not be opened
static HWND hwndPlay;
static HWND hwndStop;
static int bPlaying;  // 1 from a successful PLAY until a successful STOP

static void ShowMciError(HWND hwnd, MCIERROR code)
{
    // A code the library has no text for shows an empty message.
    WCHAR szError[1024] = L"";
    mciGetErrorStringW(code, szError, ARRAYSIZE(szError));
    MessageBoxW(hwnd, szError, L"エラー", MB_OK);
}

static void OnCreate(HWND hwnd)
{
    mciOpen.lpstrDeviceType = L"cdaudio";
    MCIERROR err = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, (DWORD_PTR)&mciOpen);
    if (err != 0) {
        // A failed open may still have written a number here; no device of ours has it.
        mciOpen.wDeviceID = 0;
        // The window stays, without buttons: there is nothing to play.
        ShowMciError(hwnd, err);
        return;
    }
    hwndPlay = CreateWindowExW(0, L"BUTTON", L"PLAY", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                               10, 100, 30, hwnd, (HMENU)IDC_PLAY, hInst, NULL);
    hwndStop = CreateWindowExW(0, L"BUTTON", L"STOP", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                               50, 100, 30, hwnd, (HMENU)IDC_STOP, hInst, NULL);
    EnableWindow(hwndStop, FALSE);
}

static void OnPlay(HWND hwnd)
{
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_MEDIA_PRESENT;
    MCIERROR err = mciSendCommandW(mciOpen.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                                   (DWORD_PTR)&status);
    if (err != 0) {
        ShowMciError(hwnd, err);
        return;
    }
    if (status.dwReturn == 0) {
        MessageBoxW(hwnd, L"CDがセットされていません", L"エラー", MB_OK);
        return;
    }
    // From the current position to the end of the disc; the call does not wait for it.
    err = mciSendCommandW(mciOpen.wDeviceID, MCI_PLAY, 0, 0);
    if (err != 0) {
        ShowMciError(hwnd, err);
        return;
    }
    EnableWindow(hwndPlay, FALSE);
    EnableWindow(hwndStop, TRUE);
    bPlaying = 1;
}

static void OnStop(HWND hwnd)
{
    MCIERROR err = mciSendCommandW(mciOpen.wDeviceID, MCI_STOP, 0, 0);
    if (err != 0) {
        ShowMciError(hwnd, err);
        return;
    }
    EnableWindow(hwndPlay, TRUE);
    EnableWindow(hwndStop, FALSE);
    bPlaying = 0;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        OnCreate(hwnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_PLAY:
            OnPlay(hwnd);
            break;
        case IDC_STOP:
            OnStop(hwnd);
            break;
        }
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd)) {
            // Nothing more can be reported: the window is going away.
            if (bPlaying)
                mciSendCommandW(mciOpen.wDeviceID, MCI_STOP, 0, 0);
            mciSendCommandW(mciOpen.wDeviceID, MCI_CLOSE, 0, 0);
            DestroyWindow(hwndPlay);
            DestroyWindow(hwndStop);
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
    .pszClassName = L"bodrel01",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .nWidth = 128,
    .nHeight = 128,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO,
};
