// A scripted TCP server inside the test, for programs that talk to a server: it listens on
// 127.0.0.1 (port 0 lets the system choose), accepts one connection after the other, plays a
// script on each and records every byte the client sends. Each connection gets the script
// begun for it with NextConnection; the last script serves every further connection.
//
//   FakeServer server;
//   server.Send("+OK ready\r\n").ReadLine().Send("+OK\r\n").Close();
//   server.Start();
//   ... the program connects to server.Port() ...
//   EXPECT_EQ(server.Received(0), "USER alice\r\n");
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace harness {

class FakeServer {
public:
    // Binds and listens at once; `port` 0 takes a free one. Fails the test if it cannot.
    explicit FakeServer(WORD port = 0);
    ~FakeServer();  // stops serving and closes every socket
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    WORD Port() const { return port_; }
    bool Listening() const { return listener_ != INVALID_SOCKET; }

    // The script, in order. Each step waits for the one before to finish.
    FakeServer& Send(const std::string& bytes);        // one send of these bytes
    FakeServer& SendByteByByte(const std::string& bytes, std::chrono::milliseconds gap);
    FakeServer& Pause(std::chrono::milliseconds delay);  // nothing for a while
    FakeServer& ReadLine();  // reads until the client has sent one more line (CR LF)
    FakeServer& Hold();      // waits until the test calls Release() for it
    FakeServer& Silence();   // sends nothing more; reads until the client closes
    FakeServer& Close();     // closes the connection (also done after the last step)
    FakeServer& NextConnection();  // the steps after this are for the next connection

    // Accepts connections and plays the script on each, on a thread of its own.
    void Start();
    // Lets one Hold step go on: the one waiting, or else the next to come.
    void Release();

    int Connections() const;                 // accepted so far
    std::string Received(int connection) const;  // bytes the client sent on it so far
    bool ClientClosed(int connection) const;      // the client closed or reset it
    // Waits until `condition` holds for what the server has seen.
    bool WaitForConnections(int count, std::chrono::milliseconds timeout);
    bool WaitForReceived(int connection, const std::string& text,
                         std::chrono::milliseconds timeout);

private:
    struct Step {
        enum Kind { Send, SendByteByByte, Pause, ReadLine, Hold, Silence, Close } kind;
        std::string bytes;
        std::chrono::milliseconds time{0};
    };
    struct Connection {
        std::string received;
        bool closed = false;
    };

    void Serve();
    void Play(SOCKET client, int index);
    // Reads what the client sent within `wait`; false once the client closed.
    bool ReadSome(SOCKET client, int index, std::chrono::milliseconds wait);
    bool Stopping() const;

    SOCKET listener_ = INVALID_SOCKET;
    WORD port_ = 0;
    std::vector<std::vector<Step>> scripts_{1};  // one per connection, the last one repeats
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Connection> connections_;
    bool stopping_ = false;
    int releases_ = 0;  // Release() calls not yet taken by a Hold step
};

}  // namespace harness
