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

// Waits at most SERVER_TIMEOUT_SECONDS for the socket to become readable.
static BOOL WaitReadable(SOCKET sock)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(sock, &readable);
    timeval limit = {SERVER_TIMEOUT_SECONDS, 0};
    return select(0, &readable, NULL, NULL, &limit) == 1;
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
        timeval limit = {SERVER_TIMEOUT_SECONDS, 0};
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

    ReceiveReply(sock, szReply);
    if (!IsPositive(szReply))
        return FailCheck(hwndOwner, sock, "エラーが発生しました", MB_OK, CHECK_BAD_GREETING);

    *pSocket = sock;
    return CHECK_OK;
}

int ReceiveReply(SOCKET sock, LPSTR szReply)
{
    ZeroMemory(szReply, REPLY_SIZE);
    if (!WaitReadable(sock))
        return 0;
    int nReceived = recv(sock, szReply, REPLY_SIZE - 1, 0);
    if (nReceived <= 0) {
        szReply[0] = '\0';
        return 0;
    }
    return nReceived;
}

void SendAndReceive(SOCKET sock, LPSTR szReply)
{
    send(sock, szReply, lstrlenA(szReply), 0);
    ReceiveReply(sock, szReply);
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
