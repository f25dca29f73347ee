// pelkora01: logs in to a POP3 mailbox once, on a menu command, and shows each step of the
// exchange in a message box: the greeting, the replies to USER and PASS, a notice before logging
// out and the reply to QUIT. A failure shows its message and the program goes on.
#include "shell.h"

#include <stdlib.h>

#include "pop3.h"
#include "resource.h"

static char szServer[64];
static char szUser[32];
static char szPassword[32];
static WORD wPort = 110;
static char szPortText[8];

static HWND hServerEdit, hUserEdit, hPasswordEdit, hPortEdit;

// One POP3 session from the connection to QUIT, once Winsock runs.
static int RunSession(HWND hwnd, LPSTR szReply)
{
    SOCKET sock;
    int nResult = OpenMailbox(hwnd, szServer, wPort, &sock, szReply);
    if (nResult != CHECK_OK)
        return nResult;
    MessageBoxA(hwnd, szReply, "connect関数成功", MB_OK);

    wsprintfA(szReply, "USER %s\r\n", szUser);
    if (!SendAndReceive(sock, szReply))
        return FailNoReply(hwnd, sock);
    MessageBoxA(hwnd, szReply, "ユーザーID成功", MB_OK);

    wsprintfA(szReply, "PASS %s\r\n", szPassword);
    if (!SendAndReceive(sock, szReply))
        return FailNoReply(hwnd, sock);
    if (!IsPositive(szReply))
        return FailCheck(hwnd, sock, "パスワードが不正です", MB_OK, CHECK_BAD_PASSWORD);
    // The box shows the server's reply, never the command with the password.
    MessageBoxA(hwnd, szReply, "パスワード成功", MB_OK);

    MessageBoxA(hwnd, "これから接続を切ります", "OK", MB_OK);
    SendQuit(sock, szReply);
    MessageBoxA(hwnd, szReply, "QUIT送信後", MB_OK);
    CloseMailbox(sock);
    return CHECK_OK;
}

static int CheckMailbox(HWND hwnd)
{
    char szReply[REPLY_SIZE];
    if (!StartWinsock(hwnd))
        return CHECK_NO_WINSOCK;
    return RunSession(hwnd, szReply);
}

static INT_PTR CALLBACK SettingsDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        hServerEdit = GetDlgItem(hwnd, IDC_SERVER);
        hUserEdit = GetDlgItem(hwnd, IDC_USER);
        hPasswordEdit = GetDlgItem(hwnd, IDC_PASSWORD);
        hPortEdit = GetDlgItem(hwnd, IDC_PORT);
        SetWindowTextA(hServerEdit, szServer);
        SetWindowTextA(hUserEdit, szUser);
        SetWindowTextA(hPasswordEdit, szPassword);
        wsprintfA(szPortText, "%d", wPort);
        SetWindowTextA(hPortEdit, szPortText);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // Any text is taken over, an empty one too; the check tells what does not work.
            GetWindowTextA(hServerEdit, szServer, sizeof(szServer));
            GetWindowTextA(hUserEdit, szUser, sizeof(szUser));
            GetWindowTextA(hPasswordEdit, szPassword, sizeof(szPassword));
            GetWindowTextA(hPortEdit, szPortText, sizeof(szPortText));
            wPort = (WORD)atoi(szPortText);
            EndDialog(hwnd, 1);
            return TRUE;
        case IDCANCEL:  // also Esc and the close box
            EndDialog(hwnd, 2);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_CHECK:
            CheckMailbox(hwnd);
            break;
        case IDM_SETTINGS:
            DialogBoxParamA(hInst, "MYDLG", hwnd, SettingsDlgProc, 0);
            break;
        case IDM_EXIT:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        }
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = "pelkora01",
    .pszTitle = "ミルテアメールチェッカー",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszMenu = "MYMENU",
    .pszCloseTitle = "確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
