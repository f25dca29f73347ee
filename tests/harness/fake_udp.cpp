#include "fake_udp.h"

#include <gtest/gtest.h>

namespace harness {

namespace {

// Winsock stays started for the whole test program.
void StartWinsock()
{
    static bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started)
        ADD_FAILURE() << "WSAStartup failed";
}

}  // namespace

sockaddr_in Loopback(u_short port)
{
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

FakeUdpPeer::FakeUdpPeer(const char* address, u_short port)
{
    StartWinsock();
    socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in addr = Loopback(port);
    addr.sin_addr.s_addr = inet_addr(address);
    int len = sizeof(addr);
    // getsockname replaces the requested port with the real one, which matters when 0 was passed.
    if (socket_ == INVALID_SOCKET || bind(socket_, (sockaddr*)&addr, len) != 0 ||
        getsockname(socket_, (sockaddr*)&addr, &len) != 0) {
        ADD_FAILURE() << "cannot bind a UDP socket to " << address << ":" << port
                      << ", error " << WSAGetLastError();
        if (socket_ != INVALID_SOCKET)
            closesocket(socket_);
        socket_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(addr.sin_port);
}

FakeUdpPeer::~FakeUdpPeer()
{
    if (socket_ != INVALID_SOCKET)
        closesocket(socket_);
}

bool FakeUdpPeer::Receive(Datagram* datagram, Duration timeout)
{
    if (socket_ == INVALID_SOCKET)
        return false;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    Duration wait = Scaled(timeout);
    timeval tv = {(long)(wait.count() / 1000), (long)(wait.count() % 1000 * 1000)};
    if (select(0, &readable, NULL, NULL, &tv) != 1)
        return false;
    BYTE buffer[65536];
    int fromLen = sizeof(datagram->from);
    int n = recvfrom(socket_, (char*)buffer, sizeof(buffer), 0, (sockaddr*)&datagram->from,
                     &fromLen);
    if (n == SOCKET_ERROR)
        return false;
    datagram->bytes.assign(buffer, buffer + n);
    return true;
}

bool FakeUdpPeer::NothingArrives(Duration wait)
{
    // A datagram that does arrive is taken from the socket and lost to later Receive calls.
    Datagram ignored;
    return !Receive(&ignored, wait);
}

bool FakeUdpPeer::SendTo(const std::vector<BYTE>& bytes, const sockaddr_in& to)
{
    return socket_ != INVALID_SOCKET &&
           sendto(socket_, (const char*)bytes.data(), (int)bytes.size(), 0, (const sockaddr*)&to,
                  sizeof(to)) == (int)bytes.size();
}

u_short FreeUdpPort()
{
    // The probe's socket closes on return, which frees the port for the caller to bind.
    FakeUdpPeer probe;
    return probe.Port();
}

}  // namespace harness
