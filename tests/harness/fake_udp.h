// A UDP peer on the loopback interface for the network programs' tests: the test receives the
// program's datagrams on it and answers them as it pleases (or not at all).
#pragma once

#include <winsock2.h>

#include <string>
#include <vector>

#include "wait.h"

namespace harness {

struct Datagram {
    std::vector<BYTE> bytes;
    sockaddr_in from = {};
};

class FakeUdpPeer {
public:
    // Binds a UDP socket to `address` (a loopback address), port 0 = one the system picks.
    explicit FakeUdpPeer(const char* address = "127.0.0.1", u_short port = 0);
    ~FakeUdpPeer();
    FakeUdpPeer(const FakeUdpPeer&) = delete;
    FakeUdpPeer& operator=(const FakeUdpPeer&) = delete;

    bool IsOpen() const { return socket_ != INVALID_SOCKET; }
    u_short Port() const { return port_; }

    // The next datagram that arrives within `timeout`; false when none did.
    bool Receive(Datagram* datagram, Duration timeout = kWait);
    // No datagram arrives within `wait`.
    bool NothingArrives(Duration wait = 500ms);
    bool SendTo(const std::vector<BYTE>& bytes, const sockaddr_in& to);

private:
    SOCKET socket_ = INVALID_SOCKET;
    u_short port_ = 0;
};

// A UDP port of 127.0.0.1 that was free a moment ago.
u_short FreeUdpPort();
// The address 127.0.0.1:port.
sockaddr_in Loopback(u_short port);

}  // namespace harness
