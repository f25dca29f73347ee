#include "fake_server.h"

#include "wait.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace harness {

namespace {

// Winsock for the whole test program, started once.
void StartWinsockOnce()
{
    // The initializer of a static local runs once, even with several threads. Its result is not
    // needed: without Winsock the socket call in the constructor fails and reports it.
    static bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

}  // namespace

FakeServer::FakeServer(WORD port)
{
    StartWinsockOnce();
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int length = sizeof(address);
    // getsockname overwrites `address` with the bound one, which is how a port the system chose
    // for 0 becomes known.
    if (listener_ == INVALID_SOCKET || bind(listener_, (sockaddr*)&address, length) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, (sockaddr*)&address, &length) != 0) {
        ADD_FAILURE() << "the fake server cannot listen on 127.0.0.1:" << port << ", error "
                      << WSAGetLastError();
        if (listener_ != INVALID_SOCKET)
            closesocket(listener_);
        // Listening() is now false, so Start launches no thread, and Port() stays 0.
        listener_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(address.sin_port);
}

FakeServer::~FakeServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Wakes a Hold or a pause at once; the polling loops see the flag at their next turn. The
    // listener is closed only after the join because Serve still uses it until then.
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    if (listener_ != INVALID_SOCKET)
        closesocket(listener_);
}

FakeServer& FakeServer::Send(const std::string& bytes)
{
    scripts_.back().push_back({Step::Send, bytes, {}});
    return *this;
}

FakeServer& FakeServer::SendByteByByte(const std::string& bytes, std::chrono::milliseconds gap)
{
    scripts_.back().push_back({Step::SendByteByByte, bytes, gap});
    return *this;
}

FakeServer& FakeServer::Pause(std::chrono::milliseconds delay)
{
    scripts_.back().push_back({Step::Pause, "", delay});
    return *this;
}

FakeServer& FakeServer::ReadLine()
{
    scripts_.back().push_back({Step::ReadLine, "", {}});
    return *this;
}

FakeServer& FakeServer::Hold()
{
    scripts_.back().push_back({Step::Hold, "", {}});
    return *this;
}

FakeServer& FakeServer::Silence()
{
    scripts_.back().push_back({Step::Silence, "", {}});
    return *this;
}

FakeServer& FakeServer::Close()
{
    scripts_.back().push_back({Step::Close, "", {}});
    return *this;
}

FakeServer& FakeServer::NextConnection()
{
    // With scripts A and B, connection 0 plays A, and connections 1, 2 and later play B.
    scripts_.emplace_back();
    return *this;
}

void FakeServer::Start()
{
    if (Listening())
        thread_ = std::thread([this] { Serve(); });
}

void FakeServer::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++releases_;
    }
    changed_.notify_all();
}

bool FakeServer::Stopping() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void FakeServer::Serve()
{
    // The listener is polled, so that the destructor can stop a server that waits for a client.
    while (!Stopping()) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener_, &readable);
        timeval tick = {0, 50000};
        if (select(0, &readable, NULL, NULL, &tick) != 1)
            continue;
        SOCKET client = accept(listener_, NULL, NULL);
        if (client == INVALID_SOCKET)
            continue;
        BOOL noDelay = TRUE;  // each Send leaves at once, as one piece
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, (const char*)&noDelay, sizeof(noDelay));
        int index;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            index = (int)connections_.size();
            connections_.push_back({});
        }
        changed_.notify_all();
        Play(client, index);
        // Closing with unread bytes would reset the connection and could take the last reply
        // with it: the server only stops sending, and records what still comes until the client
        // closes too (or a second passes).
        shutdown(client, SD_SEND);
        auto deadline = std::chrono::steady_clock::now() + Scaled(1s);
        while (std::chrono::steady_clock::now() < deadline && !Stopping() &&
               ReadSome(client, index, std::chrono::milliseconds(50))) {
        }
        closesocket(client);
    }
}

bool FakeServer::ReadSome(SOCKET client, int index, std::chrono::milliseconds wait)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(client, &readable);
    timeval limit = {0, (long)wait.count() * 1000};
    // A timeout counts as true, because the client is still connected and has merely sent nothing.
    if (select(0, &readable, NULL, NULL, &limit) != 1)
        return true;
    char buffer[4096];
    int n = recv(client, buffer, sizeof(buffer), 0);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // recv gives 0 for an orderly close and a negative value for an error such as a reset;
        // both mark the connection as closed.
        if (n > 0)
            connections_[index].received.append(buffer, n);
        else
            connections_[index].closed = true;
    }
    changed_.notify_all();
    return n > 0;
}

void FakeServer::Play(SOCKET client, int index)
{
    // Lines read so far by ReadLine steps; a line the client sent early is not waited for again.
    size_t linesRead = 0;
    // Counts the complete lines in everything received: "USER a\r\nPASS" gives 1. It takes the
    // mutex itself, so it must not be called with the mutex held.
    auto linesReceived = [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string& r = connections_[index].received;
        size_t lines = 0;
        for (size_t at = r.find("\r\n"); at != std::string::npos; at = r.find("\r\n", at + 2))
            ++lines;
        return lines;
    };
    // Unlike a plain sleep, this ends early when the server is stopped. Other notifications leave
    // the predicate false, so they do not shorten the pause.
    auto sleepFor = [&](std::chrono::milliseconds time) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, time, [&] { return stopping_; });
    };

    const std::vector<Step>& script = scripts_[std::min<size_t>(index, scripts_.size() - 1)];
    for (const Step& step : script) {
        if (Stopping())
            return;
        switch (step.kind) {
        case Step::Send:
            send(client, step.bytes.data(), (int)step.bytes.size(), 0);
            break;
        case Step::SendByteByByte:
            for (char c : step.bytes) {
                send(client, &c, 1, 0);
                sleepFor(step.time);
            }
            break;
        case Step::Pause:
            sleepFor(step.time);
            break;
        case Step::ReadLine:
            // If two lines came early, the first ReadLine compares 2 <= 0 and the second 2 <= 1,
            // so both pass without reading; the third compares 2 <= 2 and waits.
            while (linesReceived() <= linesRead && !Stopping())
                if (!ReadSome(client, index, std::chrono::milliseconds(50)))
                    return;
            ++linesRead;
            break;
        case Step::Hold: {
            std::unique_lock<std::mutex> lock(mutex_);
            // Nothing is read during a Hold: bytes the client sends meanwhile show up in Received
            // only once a later step, or the end of the script, reads them.
            changed_.wait(lock, [&] { return stopping_ || releases_ > 0; });
            // Stopping can end the wait with no release pending, and the count must not drop below
            // zero.
            if (releases_ > 0)
                --releases_;
            break;
        }
        case Step::Silence:
            // Leaves Play when the client closes, so steps placed after a Silence are not played.
            while (!Stopping() && ReadSome(client, index, std::chrono::milliseconds(50))) {
            }
            return;
        case Step::Close:
            return;
        }
    }
}

int FakeServer::Connections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return (int)connections_.size();
}

std::string FakeServer::Received(int connection) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connection < (int)connections_.size() ? connections_[connection].received : "";
}

bool FakeServer::ClientClosed(int connection) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connection < (int)connections_.size() && connections_[connection].closed;
}

bool FakeServer::WaitForConnections(int count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Scaled(timeout),
                             [&] { return (int)connections_.size() >= count; });
}

bool FakeServer::WaitForReceived(int connection, const std::string& text,
                                 std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Scaled(timeout), [&] {
        return connection < (int)connections_.size() &&
               connections_[connection].received.find(text) != std::string::npos;
    });
}

}  // namespace harness
