#include "pop3.h"

#include <string.h>

BOOL StartWinsock(HWND hwndOwner)
{
    WSADATA wsaData;
    if (WSAStartup(MAKEWORD(1, 1), &wsaData) != 0) {
        MessageBoxA(hwndOwner, "WSAStartup関数失敗です", "Error", MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}

// Waits at most dwWait milliseconds for the socket to become readable; FALSE when the time ran
// out. A failed wait lets the receive after it fail.
static BOOL WaitReadable(SOCKET sock, DWORD dwWait)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(sock, &readable);
    timeval limit = {(long)(dwWait / 1000), (long)(dwWait % 1000) * 1000};
    return select(0, &readable, NULL, NULL, &limit) != 0;
}

// connect with a time limit: the socket waits for the connection in non-blocking mode and is
// blocking again for the exchange.
static BOOL ConnectWithin(SOCKET sock, const sockaddr_in* pAddress)
{
    u_long nonBlocking = 1;
    if (ioctlsocket(sock, FIONBIO, &nonBlocking) != 0)
        return FALSE;
    BOOL bConnected = connect(sock, (const sockaddr*)pAddress, sizeof(*pAddress)) == 0;
    if (!bConnected && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_SET(sock, &writable);
        FD_ZERO(&failed);
        FD_SET(sock, &failed);
        timeval limit = {CONNECT_TIMEOUT_SECONDS, 0};
        // A refused connection shows in the failed set, an accepted one in the writable set.
        bConnected = select(0, NULL, &writable, &failed, &limit) > 0 && FD_ISSET(sock, &writable);
    }
    u_long blocking = 0;
    ioctlsocket(sock, FIONBIO, &blocking);
    return bConnected;
}

int OpenMailbox(HWND hwndOwner, LPCSTR pszServer, WORD wPort, SOCKET* pSocket, LPSTR szReply)
{
    // When no socket was made, the connection below fails.
    SOCKET sock = socket(AF_INET, SOCK_STREAM, 0);

    hostent* pHost = gethostbyname(pszServer);
    if (pHost == NULL || pHost->h_addr_list[0] == NULL)
        return FailCheck(hwndOwner, sock, "ホスト情報取得失敗しました", MB_ICONWARNING,
                         CHECK_NO_HOST);

    sockaddr_in address;
    ZeroMemory(&address, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_port = htons(wPort);
    memcpy(&address.sin_addr, pHost->h_addr_list[0], sizeof(address.sin_addr));
    if (sock == INVALID_SOCKET || !ConnectWithin(sock, &address))
        return FailCheck(hwndOwner, sock, "ソケットに接続できませんでした", MB_ICONWARNING,
                         CHECK_NO_CONNECTION);

    // A greeting that does not come in time is as empty as none.
    ReceiveReply(sock, szReply);
    if (!IsPositive(szReply))
        return FailCheck(hwndOwner, sock, "エラーが発生しました", MB_OK, CHECK_BAD_GREETING);

    *pSocket = sock;
    return CHECK_OK;
}

int ReceiveWithin(SOCKET sock, LPSTR szReply, DWORD dwWait)
{
    ZeroMemory(szReply, REPLY_SIZE);
    if (!WaitReadable(sock, dwWait))
        return REPLY_TIMED_OUT;
    int nReceived = recv(sock, szReply, REPLY_SIZE - 1, 0);
    if (nReceived <= 0) {
        szReply[0] = '\0';
        return 0;
    }
    return nReceived;
}

int ReceiveReply(SOCKET sock, LPSTR szReply)
{
    return ReceiveWithin(sock, szReply, REPLY_TIMEOUT_SECONDS * 1000);
}

BOOL SendAndReceive(SOCKET sock, LPSTR szReply)
{
    send(sock, szReply, lstrlenA(szReply), 0);
    return ReceiveReply(sock, szReply) != REPLY_TIMED_OUT;
}

void SendQuit(SOCKET sock, LPSTR szReply)
{
    lstrcpyA(szReply, "QUIT\r\n");
    // A reply that did not come in time leaves szReply cleared, as a closed connection does.
    SendAndReceive(sock, szReply);
}

BOOL IsPositive(LPCSTR pszReply)
{
    return strstr(pszReply, "+OK") != NULL;
}

void CloseMailbox(SOCKET sock)
{
    if (sock != INVALID_SOCKET)
        closesocket(sock);
    WSACleanup();
}

int FailCheck(HWND hwndOwner, SOCKET sock, LPCSTR pszText, UINT uFlags, int nResult)
{
    MessageBoxA(hwndOwner, pszText, "Error", uFlags);
    CloseMailbox(sock);
    return nResult;
}

int FailNoReply(HWND hwndOwner, SOCKET sock)
{
    return FailCheck(hwndOwner, sock, "エラーが発生しました", MB_OK, CHECK_NO_REPLY);
}
