// The POP3 exchange that pelkora01 and pelkora02 share: starting Winsock, connecting to the server
// and reading its greeting, sending one command and reading its reply, and closing again. Every
// failure shows its own message box (title "Error") owned by the checker's window.
//
// Every wait for the server has a time limit, so a server that goes silent cannot hold the
// program for ever. A reply that does not come in time ends the check: read later, it would be
// taken for the answer to the next command. The reply to QUIT is the exception: nothing follows
// it, so one that does not come is taken as none, as from a server that closed.
#pragma once

#include <winsock2.h>
#include <windows.h>

// What one check gives back: 0, or a negative failure code after its message box.
enum {
    CHECK_OK = 0,
    CHECK_NO_WINSOCK = -1,
    CHECK_NO_HOST = -3,
    CHECK_NO_CONNECTION = -4,
    CHECK_BAD_GREETING = -5,
    CHECK_BAD_PASSWORD = -6,
    CHECK_NO_REPLY = -7,  // a reply did not come in time, or the scan listing did not end
};

// One command or reply; a receive takes at most REPLY_SIZE - 1 bytes, so a reply always ends
// with a zero byte.
#define REPLY_SIZE 1024

// How long the server may take to accept the connection.
#define CONNECT_TIMEOUT_SECONDS 5

// How long the server may take to send a reply (the scan listing: the whole of it). Real servers
// take their time, after PASS above all, where a wrong password is often answered late on purpose.
#define REPLY_TIMEOUT_SECONDS 30

// What ReceiveWithin gives when nothing came in time.
#define REPLY_TIMED_OUT (-1)

// Starts Winsock 1.1; shows "WSAStartup関数失敗です" and returns FALSE when it cannot.
BOOL StartWinsock(HWND hwndOwner);

// Connects to the server and reads its greeting into szReply. On success the socket is in
// *pSocket; on failure the message box has been shown, the socket closed, Winsock cleaned up,
// and the result is CHECK_NO_HOST, CHECK_NO_CONNECTION or CHECK_BAD_GREETING.
int OpenMailbox(HWND hwndOwner, LPCSTR pszServer, WORD wPort, SOCKET* pSocket, LPSTR szReply);

// Clears szReply and receives once into it, after waiting at most dwWait milliseconds for the
// server. Returns the number of bytes received; 0 when the server closed or the receive failed
// (szReply is then empty); REPLY_TIMED_OUT when nothing came in time.
int ReceiveWithin(SOCKET sock, LPSTR szReply, DWORD dwWait);

// ReceiveWithin the time limit of one reply.
int ReceiveReply(SOCKET sock, LPSTR szReply);

// Sends the command in szReply, then receives the reply into it: empty when the server closed.
// FALSE when no reply came in time; the check must then end.
BOOL SendAndReceive(SOCKET sock, LPSTR szReply);

// Sends QUIT and receives the reply into szReply, which is empty when the server closed or did
// not answer within the time limit of one reply. The reply is not tested: the check's result
// stands either way.
void SendQuit(SOCKET sock, LPSTR szReply);

// A positive reply holds "+OK" anywhere.
BOOL IsPositive(LPCSTR pszReply);

// Closes the socket and releases Winsock.
void CloseMailbox(SOCKET sock);

// Shows the failure, closes the socket, releases Winsock and returns nResult.
int FailCheck(HWND hwndOwner, SOCKET sock, LPCSTR pszText, UINT uFlags, int nResult);

// FailCheck for a reply that did not come in time (or a listing that did not end): the message
// of a failed greeting, "エラーが発生しました", and CHECK_NO_REPLY.
int FailNoReply(HWND hwndOwner, SOCKET sock);
