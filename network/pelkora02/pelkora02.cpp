// pelkora02: watches one POP3 mailbox. "スタート" checks at once and then every interval: the
// check logs in, asks for the scan listing, tells in the status line whether messages are
// waiting, plays "test.wav" and logs out. The server's replies, and the start and end of the
// program and of watching, are appended with a time stamp to "mylog.log". A failed check ends
// the program.
#include "shell.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <stdlib.h>
#include <string.h>

#include "pop3.h"
#include "resource.h"

#define CHECK_TIMER 100

static char szServer[64];
static char szUser[32];
static char szPassword[32];
static WORD wPort = 110;
static int nInterval = 3;  // minutes
static char szPortText[8];
static char szIntervalText[8];

static int bChecking;  // a check is running
static int bTimerOn;   // the check timer runs

static HWND hStartButton, hStopButton, hOptionButton, hExitButton;
static HWND hServerEdit, hUserEdit, hPasswordEdit, hPortEdit, hIntervalEdit;

// Appends a stamp line with the local time, then the nText bytes at pText as they are, to
// "mylog.log". The file is opened for each entry; an entry that cannot be written is lost
// without a word.
static void WriteLogBytes(LPCSTR pText, int nText)
{
    HANDLE hFile = CreateFileA("mylog.log", GENERIC_WRITE, 0, NULL, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    SetFilePointer(hFile, 0, NULL, FILE_END);

    SYSTEMTIME st;
    GetLocalTime(&st);
    char szStamp[64];
    int nStamp = wsprintfA(szStamp, "[%d/%02d/%02d %02d:%02d:%02d]\r\n", st.wYear, st.wMonth,
                           st.wDay, st.wHour, st.wMinute, st.wSecond);
    DWORD dwWritten;
    WriteFile(hFile, szStamp, nStamp, &dwWritten, NULL);
    WriteFile(hFile, pText, nText, &dwWritten, NULL);
    CloseHandle(hFile);
}

// WriteLogBytes of a text without its terminating zero.
static void WriteLog(LPCSTR pszText)
{
    WriteLogBytes(pszText, lstrlenA(pszText));
}

// The bytes of the listing as recv gave them: a NUL byte from the server is a byte like any
// other, so every test here counts bytes and none stops at a zero.
struct Listing {
    char szList[REPLY_SIZE];  // the first REPLY_SIZE - 1 bytes, for the arrival test
    int nList;
    int nEndMatched;          // how much of ".\r\n" the bytes received so far end with
    int nTotal;               // every byte received
};

// Takes a piece into the listing. TRUE when ".\r\n" has arrived with it, also when it came over
// several pieces, one byte each at worst.
static BOOL TakePiece(Listing* pListing, const char* pPiece, int nPiece)
{
    int nRoom = REPLY_SIZE - 1 - pListing->nList;
    int nKept = nPiece < nRoom ? nPiece : nRoom;
    memcpy(pListing->szList + pListing->nList, pPiece, nKept);
    pListing->nList += nKept;
    pListing->nTotal += nPiece;

    for (int i = 0; i < nPiece; ++i) {
        // A byte that breaks the match may start a new one ('.' occurs once in ".\r\n").
        if (pPiece[i] == ".\r\n"[pListing->nEndMatched])
            pListing->nEndMatched++;
        else
            pListing->nEndMatched = pPiece[i] == '.' ? 1 : 0;
        if (pListing->nEndMatched == 3)
            return TRUE;
    }
    return FALSE;
}

// A listing of some ten thousand messages fits; a server that never ends its listing is cut off.
#define MAX_LISTING_BYTES (1024 * 1024)

// Gathers the reply to LIST into pListing, logging each piece as it came. The scan line of
// message 1 comes first, so what is cut from the text does not change the arrival test. FALSE
// when the server closed or failed, or when the listing did not end within the time limit of
// one reply or within MAX_LISTING_BYTES: a server that sends it a byte at a time must not hold
// the check any longer than a silent one.
static BOOL GatherListing(SOCKET sock, LPSTR szReply, Listing* pListing)
{
    const DWORD dwLimit = REPLY_TIMEOUT_SECONDS * 1000;
    DWORD dwStart = GetTickCount();
    for (;;) {
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= dwLimit)
            return FALSE;
        int nReceived = ReceiveWithin(sock, szReply, dwLimit - dwElapsed);
        if (nReceived <= 0)
            return FALSE;
        BOOL bEnded = TakePiece(pListing, szReply, nReceived);
        WriteLogBytes(szReply, nReceived);
        if (pListing->nTotal > MAX_LISTING_BYTES)
            return FALSE;
        if (bEnded)
            return TRUE;
    }
}

// Any "1" in the listing, also one in the free text of its status line, counts as mail.
static BOOL HasArrival(const Listing* pListing)
{
    return memchr(pListing->szList, '1', pListing->nList) != NULL;
}

// One POP3 session, from the connection to QUIT, once Winsock runs.
static int RunSession(HWND hwnd, LPSTR szReply, Listing* pListing)
{
    HWND hStatusEdit = GetDlgItem(hwnd, IDC_STATUS);
    SOCKET sock;
    int nResult = OpenMailbox(hwnd, szServer, wPort, &sock, szReply);
    if (nResult != CHECK_OK)
        return nResult;
    WriteLog(szReply);

    wsprintfA(szReply, "USER %s\r\n", szUser);
    if (!SendAndReceive(sock, szReply))
        return FailNoReply(hwnd, sock);
    WriteLog(szReply);

    wsprintfA(szReply, "PASS %s\r\n", szPassword);
    if (!SendAndReceive(sock, szReply))
        return FailNoReply(hwnd, sock);
    if (!IsPositive(szReply))
        return FailCheck(hwnd, sock, "パスワードが不正です", MB_OK, CHECK_BAD_PASSWORD);
    // Only the server's reply is logged, never the command with the password.
    WriteLog(szReply);

    SetWindowTextA(hStatusEdit, "サーバチェック中!");
    lstrcpyA(szReply, "LIST\r\n");
    send(sock, szReply, lstrlenA(szReply), 0);
    if (!GatherListing(sock, szReply, pListing))
        return FailNoReply(hwnd, sock);

    SetWindowTextA(hStatusEdit,
                   HasArrival(pListing) ? "メッセージが届いています" : "メッセージはありません");
    // Played synchronously: the call returns when the sound has ended.
    PlaySoundA("test.wav", NULL, 0);

    SendQuit(sock, szReply);
    WriteLog(szReply);
    CloseMailbox(sock);
    return CHECK_OK;
}

static int CheckMailbox(HWND hwnd)
{
    char szReply[REPLY_SIZE];
    Listing listing;
    ZeroMemory(&listing, sizeof(listing));

    if (!StartWinsock(hwnd)) {
        WriteLog("WSAStartup関数失敗");
        return CHECK_NO_WINSOCK;
    }
    bChecking = 1;
    int nResult = RunSession(hwnd, szReply, &listing);
    bChecking = 0;
    return nResult;
}

// Runs one check; a failed one ends the program. The timer goes first, so that no tick starts
// another check while the message is shown.
static BOOL CheckOrEnd(HWND hwnd)
{
    if (CheckMailbox(hwnd) == CHECK_OK)
        return TRUE;
    KillTimer(hwnd, CHECK_TIMER);
    bTimerOn = 0;
    MessageBoxA(hwnd, "異常が発生したので終了します", "Error", MB_ICONWARNING);
    EndDialog(hwnd, 2);
    return FALSE;
}

static BOOL OnStart(HWND hwnd)
{
    // The period is a 32-bit product, as the interval was typed.
    SetTimer(hwnd, CHECK_TIMER, (UINT)nInterval * 60000u, NULL);
    bTimerOn = 1;
    EnableWindow(hStartButton, FALSE);
    EnableWindow(hStopButton, TRUE);
    EnableWindow(hOptionButton, FALSE);
    EnableWindow(hExitButton, FALSE);
    // A disabled button loses the focus; the one left enabled takes it, so that Esc still works.
    SendMessageA(hwnd, WM_NEXTDLGCTL, (WPARAM)hStopButton, TRUE);
    WriteLog("メッセージチェック開始\r\n");
    return CheckOrEnd(hwnd);
}

static BOOL OnStop(HWND hwnd)
{
    if (bChecking) {
        MessageBoxA(hwnd, "接続中です\n後からやり直してください", "接続中", MB_ICONWARNING);
        return FALSE;
    }
    KillTimer(hwnd, CHECK_TIMER);
    bTimerOn = 0;
    EnableWindow(hStopButton, FALSE);
    EnableWindow(hStartButton, TRUE);
    EnableWindow(hOptionButton, TRUE);
    EnableWindow(hExitButton, TRUE);
    SendMessageA(hwnd, WM_NEXTDLGCTL, (WPARAM)hStartButton, TRUE);
    return TRUE;
}

static BOOL OnClose(HWND hwnd)
{
    if (bChecking) {
        MessageBoxA(hwnd, "チェックを中止してから終了してください", "警告", MB_OK);
        return FALSE;
    }
    if (bTimerOn && !KillTimer(hwnd, CHECK_TIMER))
        MessageBoxA(hwnd, "KillTimer失敗", "Error", MB_OK);
    WriteLog("プログラム終了\r\n");
    EndDialog(hwnd, 1);
    return TRUE;
}

// Every field must be filled, and an interval of "0" minutes is refused ("00" passes).
static BOOL SettingsComplete(void)
{
    return szServer[0] != '\0' && szUser[0] != '\0' && szPassword[0] != '\0' &&
           szPortText[0] != '\0' && szIntervalText[0] != '\0' && lstrcmpA(szIntervalText, "0") != 0;
}

// The values are taken over before they are tested, so they stay in force after a refusal.
static BOOL OnSettingsOk(HWND hwnd)
{
    GetWindowTextA(hServerEdit, szServer, sizeof(szServer));
    GetWindowTextA(hUserEdit, szUser, sizeof(szUser));
    GetWindowTextA(hPasswordEdit, szPassword, sizeof(szPassword));
    GetWindowTextA(hPortEdit, szPortText, sizeof(szPortText));
    wPort = (WORD)atoi(szPortText);  // the low 16 bits: "70000" is port 4464
    GetWindowTextA(hIntervalEdit, szIntervalText, sizeof(szIntervalText));
    nInterval = atoi(szIntervalText);

    if (!SettingsComplete()) {
        MessageBoxA(hwnd, "設定していない項目があります。", "Error", MB_ICONWARNING);
        return FALSE;
    }
    EnableWindow(hStartButton, TRUE);
    EndDialog(hwnd, 1);
    return TRUE;
}

static INT_PTR CALLBACK SettingsDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        hServerEdit = GetDlgItem(hwnd, IDC_SERVER);
        hUserEdit = GetDlgItem(hwnd, IDC_USER);
        hPasswordEdit = GetDlgItem(hwnd, IDC_PASSWORD);
        hPortEdit = GetDlgItem(hwnd, IDC_PORT);
        hIntervalEdit = GetDlgItem(hwnd, IDC_INTERVAL);
        SetWindowTextA(hServerEdit, szServer);
        SetWindowTextA(hUserEdit, szUser);
        SetWindowTextA(hPasswordEdit, szPassword);
        wsprintfA(szPortText, "%d", wPort);
        SetWindowTextA(hPortEdit, szPortText);
        wsprintfA(szIntervalText, "%d", nInterval);
        SetWindowTextA(hIntervalEdit, szIntervalText);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            return OnSettingsOk(hwnd);
        case IDCANCEL:
            EndDialog(hwnd, 2);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// The common controls library, once the settings dialog has loaded it. It stays loaded until
// the program ends: the classes it registered point into its code, and a window of them made
// after the library had gone would run code that is no longer there.
static HMODULE hComctl;

// Opens the settings dialog. Its up-down control is the program's only common control, so the
// common controls library is loaded for the dialog rather than at every start, and registers
// the control's class before the dialog is made. It is loaded by its full path in the system
// directory: by its name alone the loader would look in the program's own folder first.
static void OpenSettings(HWND hwnd)
{
    if (hComctl == NULL) {
        char szPath[MAX_PATH];
        UINT nDir = GetSystemDirectoryA(szPath, MAX_PATH);
        if (nDir == 0 || nDir + sizeof("\\comctl32.dll") > MAX_PATH)
            return;
        lstrcpyA(szPath + nDir, "\\comctl32.dll");
        hComctl = LoadLibraryA(szPath);
        if (hComctl == NULL)
            return;
    }
    // GetProcAddress returns a generic FARPROC; the export really has the declared type.
    auto pfnInitCommonControlsEx =
        (decltype(&InitCommonControlsEx))(void*)GetProcAddress(hComctl, "InitCommonControlsEx");
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_UPDOWN_CLASS};
    if (pfnInitCommonControlsEx != NULL && pfnInitCommonControlsEx(&icc))
        DialogBoxParamA(hInst, "MYDLG", hwnd, SettingsDlgProc, 0);
}

static INT_PTR CALLBACK MainDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        hStartButton = GetDlgItem(hwnd, IDC_START);
        hStopButton = GetDlgItem(hwnd, IDC_STOP);
        hOptionButton = GetDlgItem(hwnd, IDC_OPTION);
        hExitButton = GetDlgItem(hwnd, IDOK);
        EnableWindow(hStartButton, FALSE);
        EnableWindow(hStopButton, FALSE);
        WriteLog("プログラム開始\r\n");
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:  // Esc and the close box
            return OnClose(hwnd);
        case IDC_START:
            return OnStart(hwnd);
        case IDC_OPTION:
            OpenSettings(hwnd);
            return TRUE;
        case IDC_STOP:
            return OnStop(hwnd);
        }
        return FALSE;
    case WM_TIMER:
        if (wParam != CHECK_TIMER)
            return FALSE;
        // A tick that arrives through a check's own message box must not start a second check
        // inside the first.
        if (!bChecking)
            CheckOrEnd(hwnd);
        return TRUE;
    }
    return FALSE;
}

const ShellConfig shellConfig = {
    .pszDialog = "MAINDLG",
    .pfnDlgProc = MainDlgProc,
};
