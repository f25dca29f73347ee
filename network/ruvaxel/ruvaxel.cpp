// ruvaxel: sets the computer's clock from a time server with one SNTP request and its reply.
#include "shell.h"

#include <winsock2.h>

#include "ntp_time.h"
#include "resource.h"

static const UINT_PTR IDT_CLOCK = 1000;
static const UINT CLOCK_INTERVAL_MS = 200;
// How long SyncClock waits for the server's reply before it reports a receive error.
static const DWORD REPLY_TIMEOUT_MS = 3000;

static const char szTitle[] = "ミルテア時刻合わせ";

static char szServerName[256];
static UINT nServerPort = 123;  // only the low 16 bits are used
static UINT nLocalPort;         // only the low 16 bits are used

static void Warn(HWND hwndDlg, LPCSTR pszText)
{
    MessageBoxA(hwndDlg, pszText, szTitle, MB_ICONWARNING);
}

static void ShowLocalTime(HWND hwndDlg)
{
    SYSTEMTIME st;
    char szTime[32];
    GetLocalTime(&st);
    wsprintfA(szTime, "%d/%02d/%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
              st.wMinute, st.wSecond);
    SetWindowTextA(GetDlgItem(hwndDlg, IDC_CLOCK), szTime);
}

// The server's address from a host name or, failing that, a dotted address.
static BOOL LookUpServer(sockaddr_in* pServer)
{
    hostent* pHost = gethostbyname(szServerName);
    if (pHost == NULL) {
        // Only a text that is an address is looked up as one; INADDR_NONE would ask the
        // resolver about the broadcast address.
        unsigned long addr = inet_addr(szServerName);
        if (addr != INADDR_NONE)
            pHost = gethostbyaddr((const char*)&addr, sizeof(addr), AF_INET);
    }
    if (pHost == NULL)
        return FALSE;
    ZeroMemory(pServer, sizeof(*pServer));
    pServer->sin_family = AF_INET;
    pServer->sin_port = htons((u_short)nServerPort);
    CopyMemory(&pServer->sin_addr, pHost->h_addr_list[0], sizeof(pServer->sin_addr));
    return TRUE;
}

// Waits for the server's reply and returns its transmit seconds; 0 when none came in time or
// the receive failed.
// Datagrams from another sender, and replies too short to hold a transmit time or holding
// none (0), are discarded and the wait goes on until the time limit.
static DWORD ReceiveReply(SOCKET s, const sockaddr_in* pServer, BYTE* packet)
{
    DWORD dwStart = GetTickCount();
    for (;;) {
        DWORD dwElapsed = GetTickCount() - dwStart;
        if (dwElapsed >= REPLY_TIMEOUT_MS)
            return 0;
        DWORD dwLeft = REPLY_TIMEOUT_MS - dwElapsed;
        timeval tv = {(long)(dwLeft / 1000), (long)(dwLeft % 1000 * 1000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        if (select(0, &readable, NULL, NULL, &tv) != 1)
            return 0;

        sockaddr_in from;
        int nFromLen = sizeof(from);
        int nReceived = recvfrom(s, (char*)packet, NTP_PACKET_SIZE, 0, (sockaddr*)&from,
                                 &nFromLen);
        if (nReceived == SOCKET_ERROR) {
            if (WSAGetLastError() != WSAEMSGSIZE)
                return 0;
            nReceived = NTP_PACKET_SIZE;  // a longer datagram: its first 48 bytes are here
        }
        if (from.sin_addr.s_addr != pServer->sin_addr.s_addr ||
            from.sin_port != pServer->sin_port)
            continue;
        if (nReceived < NTP_PACKET_SIZE)
            continue;
        DWORD dwSeconds = NtpTransmitSeconds(packet);
        if (dwSeconds != 0)
            return dwSeconds;
    }
}

// Binds, asks the server and sets the clock from its reply; 1 when a reply came.
static int ExchangeAndSetClock(HWND hwndDlg, SOCKET s)
{
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons((u_short)nLocalPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(s, (sockaddr*)&local, sizeof(local)) != 0) {
        Warn(hwndDlg, "bind Error");
        return 0;
    }

    sockaddr_in server;
    if (!LookUpServer(&server)) {
        Warn(hwndDlg, "ホストを特定できません");
        return 0;
    }

    // A version 1 client request: leap indicator 0, version 1, mode 3; everything else zero.
    BYTE packet[NTP_PACKET_SIZE] = {};
    packet[0] = 0x0B;
    if (sendto(s, (const char*)packet, NTP_PACKET_SIZE, 0, (sockaddr*)&server,
               sizeof(server)) == SOCKET_ERROR) {
        Warn(hwndDlg, "パケット送信エラーです");
        return 0;
    }

    DWORD dwSeconds = ReceiveReply(s, &server, packet);
    if (dwSeconds == 0) {
        Warn(hwndDlg, "受信エラーです");
        return 0;
    }

    SYSTEMTIME st;
    NtpSecondsToSystemTime(dwSeconds, &st);
    // Without the right to set the clock this fails, and the exchange ends silently.
    if (SetSystemTime(&st))
        MessageBoxA(hwndDlg, "システム時間をサーバ時間に合わせました", szTitle, MB_OK);
    return 1;
}

static int SyncClock(HWND hwndDlg)
{
    WSADATA wsaData;
    if (WSAStartup(MAKEWORD(1, 1), &wsaData) != 0) {
        Warn(hwndDlg, "Winsock初期化失敗です");
        return 0;
    }
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        Warn(hwndDlg, "socket失敗");
        WSACleanup();
        return 0;
    }
    int nResult = ExchangeAndSetClock(hwndDlg, s);
    closesocket(s);
    WSACleanup();
    return nResult;
}

static void OnSyncCommand(HWND hwndDlg)
{
    GetDlgItemTextA(hwndDlg, IDC_SERVER, szServerName, sizeof(szServerName));
    nServerPort = GetDlgItemInt(hwndDlg, IDC_SERVERPORT, NULL, FALSE);
    nLocalPort = GetDlgItemInt(hwndDlg, IDC_LOCALPORT, NULL, FALSE);
    if (szServerName[0] != '\0' && nLocalPort != 0)
        SyncClock(hwndDlg);
    else
        MessageBoxA(hwndDlg, "サーバまたはポート番号が指定されていません", "Error",
                    MB_ICONWARNING);
}

static INT_PTR CALLBACK MainDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemInt(hwndDlg, IDC_SERVERPORT, nServerPort, FALSE);
        if (SetTimer(hwndDlg, IDT_CLOCK, CLOCK_INTERVAL_MS, NULL) == 0)
            Warn(hwndDlg, "タイマーの作成失敗しました");
        return TRUE;
    case WM_TIMER:
        if (wParam != IDT_CLOCK)
            return FALSE;
        ShowLocalTime(hwndDlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnSyncCommand(hwndDlg);
            return TRUE;
        case IDCANCEL:
            KillTimer(hwndDlg, IDT_CLOCK);
            EndDialog(hwndDlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

const ShellConfig shellConfig = {
    .pszDialog = "MYDLG",
    .pfnDlgProc = MainDlgProc,
};
