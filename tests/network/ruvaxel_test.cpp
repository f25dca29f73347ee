// ruvaxel sends one SNTP request from the local port the user typed and sets the clock from the
// server's reply. The tests play the server on 127.0.0.1; Wine's SetSystemTime never moves the
// clock: it succeeds only for a time within half a second of now and fails otherwise.
#include "controls.h"
#include "fake_udp.h"
#include "harness.h"
#include "network/ruvaxel_view.h"
#include "ruvaxel/ntp_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

namespace ruvaxel_test {

using namespace harness;
using namespace ruvaxel_view;

namespace {

const wchar_t kTitle[] = L"ミルテア時刻合わせ";
const wchar_t kSetText[] = L"システム時間をサーバ時間に合わせました";
const wchar_t kReceiveError[] = L"受信エラーです";
// Longer than the program's wait for a reply (a few seconds), shorter than forever.
const Duration kReplyWait = 10s;

// A server reply: leap indicator 0, version 1, mode 4 (server), stratum 1, transmit seconds at
// offset 40. `size` may cut it short or add an authenticator's room.
std::vector<BYTE> NtpReply(DWORD transmitSeconds, size_t size = NTP_PACKET_SIZE)
{
    std::vector<BYTE> reply(std::max<size_t>(size, NTP_PACKET_SIZE), 0);
    reply[0] = 0x0C;
    reply[1] = 1;
    for (int i = 0; i < 4; ++i)
        reply[40 + i] = (BYTE)(transmitSeconds >> (24 - 8 * i));
    reply.resize(size);
    return reply;
}

DWORD NtpAnHourAgo()
{
    return (DWORD)(NowFileTime() / kFileTimeUnitsPerSecond - kFileTimeToNtpSeconds - 3600);
}

bool PortIsFree(u_short port)
{
    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = Loopback(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    bool free = bind(s, (sockaddr*)&any, sizeof(any)) == 0;
    closesocket(s);
    return free;
}

class Ruvaxel : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_ = WaitForDialog(program_.Pid(), kTitle);
        ASSERT_TRUE(dialog_) << DescribeWindows(program_.Pid());
        localPort_ = FreeUdpPort();
    }

    void Fill(const std::wstring& server, const std::wstring& serverPort,
              const std::wstring& localPort)
    {
        ASSERT_TRUE(SetText(GetDlgItem(dialog_, kServer), server));
        ASSERT_TRUE(SetText(GetDlgItem(dialog_, kServerPort), serverPort));
        ASSERT_TRUE(SetText(GetDlgItem(dialog_, kLocalPort), localPort));
    }

    // The fields for an exchange with `server`; the ports are typed 65536 higher, of which
    // the program keeps the low 16 bits.
    void FillFor(const FakeUdpPeer& server, const std::wstring& host = L"127.0.0.1")
    {
        Fill(host, std::to_wstring(server.Port() + 65536), std::to_wstring(localPort_ + 65536));
    }

    // Presses "時刻を合わせる" and returns the request the server received.
    Datagram Press(FakeUdpPeer& server)
    {
        PostCommand(dialog_, IDOK);
        Datagram request;
        EXPECT_TRUE(server.Receive(&request)) << "no request reached the server";
        return request;
    }

    // The box that ends an exchange, answered with OK; its text, or "" when none came.
    std::wstring AnswerBox(Duration timeout = kWait)
    {
        MessageBoxInfo box = WaitForMessageBox(program_.Pid(), timeout);
        if (!box.hwnd)
            return L"";
        EXPECT_EQ(box.owner, dialog_);
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        if (box.text == kSetText) {
            EXPECT_EQ(box.title, kTitle);
            EXPECT_EQ(box.icon, BoxIcon::None);
        } else {
            EXPECT_EQ(box.icon, BoxIcon::Warning) << "box " << testing::PrintToString(box.text);
        }
        EXPECT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        return box.text;
    }

    // After an exchange the dialog is back in its loop and the socket is closed.
    void ExpectIdleAndPortReleased()
    {
        EXPECT_TRUE(Barrier(dialog_));
        EXPECT_TRUE(program_.IsRunning());
        EXPECT_TRUE(WaitFor([&] { return PortIsFree(localPort_); }))
            << "local port " << localPort_ << " still bound";
    }

    Program program_{L"ruvaxel"};
    HWND dialog_ = NULL;
    u_short localPort_ = 0;
};

}  // namespace

TEST(RuvaxelConversion, TransmitSecondsBecomeUtcCalendarTime)
{
    struct Case {
        DWORD ntpSeconds;
        WORD year, month, day, hour, minute, second;
    } cases[] = {
        {3546576000u, 2012, 5, 21, 8, 0, 0},    // worked example
        {123010304u, 2040, 1, 1, 0, 0, 0},     // after the 2036 wrap
        {2208988800u, 1970, 1, 1, 0, 0, 0},    // the Unix epoch
        {4294967295u, 2036, 2, 7, 6, 28, 15},  // the last second before the wrap
        {0u, 2036, 2, 7, 6, 28, 16},           // the first second after it
        {2208988799u, 2106, 2, 7, 6, 28, 15},  // the last second the wrap can reach
        {3918198896u, 2024, 2, 29, 12, 34, 56}, // a leap day
        {3187296000u, 2001, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SYSTEMTIME st;
        memset(&st, 0xCC, sizeof(st));
        NtpSecondsToSystemTime(c.ntpSeconds, &st);
        EXPECT_EQ((std::vector<WORD>{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                                     st.wSecond, st.wMilliseconds}),
                  (std::vector<WORD>{c.year, c.month, c.day, c.hour, c.minute, c.second, 0}))
            << "NTP seconds " << c.ntpSeconds;
    }
}

TEST(RuvaxelConversion, TransmitSecondsAreReadBigEndianAtOffset40)
{
    std::vector<BYTE> reply = NtpReply(0x12345678);
    reply[44] = 0xFF;  // the fraction does not count
    EXPECT_EQ(NtpTransmitSeconds(reply.data()), 0x12345678u);
}

TEST_F(Ruvaxel, StartsWithPort123AndShowsTheLocalTime)
{
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, kServer)), L"");
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, kServerPort)), L"123");
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, kLocalPort)), L"");
    EXPECT_TRUE(Style(GetDlgItem(dialog_, kLocalPort)) & ES_NUMBER);

    // The placeholder holds only until the first tick, 200 ms after the dialog opened; a slow
    // start may let the tick come before this first look.
    HWND clock = GetDlgItem(dialog_, kClock);
    std::wstring first = WindowText(clock);
    auto isLocalTime = [](const std::wstring& text) {
        int y, mo, d, h, mi, s, n = 0;
        if (swscanf(text.c_str(), L"%4d/%2d/%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) != 6 ||
            n != (int)text.size() || text.size() != 19)
            return false;
        SYSTEMTIME now;
        GetLocalTime(&now);
        FILETIME shown, local;
        SYSTEMTIME st = {(WORD)y, (WORD)mo, 0, (WORD)d, (WORD)h, (WORD)mi, (WORD)s, 0};
        if (!SystemTimeToFileTime(&st, &shown) || !SystemTimeToFileTime(&now, &local))
            return false;
        auto seconds = [](const FILETIME& ft) {
            return (LONGLONG)((((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime) /
                              kFileTimeUnitsPerSecond);
        };
        return std::llabs(seconds(local) - seconds(shown)) <= 1;
    };
    EXPECT_TRUE(first == L"スタティック" || isLocalTime(first))
        << testing::PrintToString(first);

    std::wstring shown;
    EXPECT_TRUE(WaitFor([&] { return isLocalTime(shown = WindowText(clock)); }))
        << testing::PrintToString(shown);
    // It keeps ticking: within two seconds the second has moved on.
    std::wstring later;
    EXPECT_TRUE(WaitFor([&] { return (later = WindowText(clock)) != shown && isLocalTime(later); },
                        2s))
        << testing::PrintToString(later);
}

TEST_F(Ruvaxel, ReplyWithTheCurrentSecondSetsTheClock)
{
    FakeUdpPeer server;
    // A dotted address and a host name both lead to the server; the second press follows the
    // first at once.
    for (std::wstring host : {L"127.0.0.1", L"localhost"}) {
        SCOPED_TRACE(testing::PrintToString(host));
        FillFor(server, host);
        Datagram request = Press(server);
        std::vector<BYTE> expected(NTP_PACKET_SIZE, 0);
        expected[0] = 0x0B;
        EXPECT_EQ(request.bytes, expected);
        EXPECT_EQ(ntohs(request.from.sin_port), localPort_);
        EXPECT_EQ(request.from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));

        ASSERT_TRUE(server.SendTo(NtpReply(NtpSecondJustBegun()), request.from));
        EXPECT_EQ(AnswerBox(), kSetText);
        ExpectIdleAndPortReleased();
    }
}

TEST_F(Ruvaxel, ReplyFarFromNowIsRefusedByTheClockWithoutAMessage)
{
    FakeUdpPeer server;
    FillFor(server);
    Datagram request = Press(server);
    ASSERT_TRUE(server.SendTo(NtpReply(NtpAnHourAgo()), request.from));
    ExpectIdleAndPortReleased();
    EXPECT_TRUE(NoMessageBox(program_.Pid(), 1s));
}

TEST_F(Ruvaxel, DatagramsFromOtherSendersAreIgnored)
{
    FakeUdpPeer server;
    FakeUdpPeer otherPort("127.0.0.1");
    // Wine refuses a second socket on the server's port number, even on another address.
    FakeUdpPeer otherAddress("127.0.0.2");
    for (FakeUdpPeer* stranger : {&otherPort, &otherAddress}) {
        SCOPED_TRACE(stranger == &otherPort ? "another port" : "another address");
        FillFor(server);

        // Taken for the reply, the stranger's time would leave no message; the server's own
        // reply after it sets the clock.
        Datagram request = Press(server);
        ASSERT_TRUE(stranger->SendTo(NtpReply(NtpAnHourAgo()), request.from));
        ASSERT_TRUE(server.SendTo(NtpReply(NtpSecondJustBegun()), request.from));
        EXPECT_EQ(AnswerBox(), kSetText);

        // Taken for the reply, the stranger's good time would set the clock; the server keeps
        // silent, so the wait ends in a receive error.
        request = Press(server);
        ASSERT_TRUE(stranger->SendTo(NtpReply(NtpSecondJustBegun()), request.from));
        EXPECT_EQ(AnswerBox(kReplyWait), kReceiveError);
        ExpectIdleAndPortReleased();
    }
}

TEST_F(Ruvaxel, RepliesWithoutATransmitTimeNeverSetTheClock)
{
    FakeUdpPeer server;
    enum class Reply { None, Short, ZeroTime };
    struct Case {
        const char* what;
        Reply reply;
    } cases[] = {{"no reply", Reply::None},
                 {"47-byte reply holding the current second", Reply::Short},
                 {"zero transmit time", Reply::ZeroTime}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillFor(server);
        Datagram request = Press(server);
        if (c.reply == Reply::Short) {
            ASSERT_TRUE(server.SendTo(NtpReply(NtpSecondJustBegun(), 47), request.from));
        } else if (c.reply == Reply::ZeroTime) {
            ASSERT_TRUE(server.SendTo(NtpReply(0), request.from));
        }
        EXPECT_EQ(AnswerBox(kReplyWait), kReceiveError);
        ExpectIdleAndPortReleased();
    }

    // A discarded reply does not end the wait: the good one after it still sets the clock, and
    // a longer reply (room for an authenticator) is read as well.
    FillFor(server);
    Datagram request = Press(server);
    ASSERT_TRUE(server.SendTo(NtpReply(0), request.from));
    ASSERT_TRUE(server.SendTo(NtpReply(NtpSecondJustBegun(), 68), request.from));
    EXPECT_EQ(AnswerBox(), kSetText);
    ExpectIdleAndPortReleased();
}

TEST_F(Ruvaxel, FailuresAreReportedAndTheDialogStaysOpen)
{
    FakeUdpPeer server;
    const std::wstring serverPort = std::to_wstring(server.Port());
    const std::wstring localPort = std::to_wstring(localPort_);
    // A name the resolver refuses without asking anyone: its one label is longer than 63.
    const std::wstring unknownHost(70, L'x');
    const wchar_t kNotGiven[] = L"サーバまたはポート番号が指定されていません";
    struct Case {
        const char* what;
        std::wstring server, serverPort, localPort;
        std::wstring text, title;
        // Windows refuses to send to port 0; Wine 10 sends, and the reply never comes.
        std::wstring orText = L"";
    } cases[] = {
        {"empty server", L"", serverPort, localPort, kNotGiven, L"Error"},
        {"empty receive port", L"127.0.0.1", serverPort, L"", kNotGiven, L"Error"},
        {"receive port 0", L"127.0.0.1", serverPort, L"0", kNotGiven, L"Error"},
        {"receive port in use", L"127.0.0.1", serverPort, localPort, L"bind Error", kTitle},
        {"unknown host", unknownHost, serverPort, localPort, L"ホストを特定できません", kTitle},
        {"server port 0 is not refused before sending", L"127.0.0.1", L"", localPort,
         L"パケット送信エラーです", kTitle, L"受信エラーです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.server, c.serverPort, c.localPort);
        std::unique_ptr<FakeUdpPeer> occupant;
        if (c.text == L"bind Error")
            occupant = std::make_unique<FakeUdpPeer>("0.0.0.0", localPort_);
        PostCommand(dialog_, IDOK);
        MessageBoxInfo box = WaitForMessageBox(program_.Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
        if (c.orText.empty() || box.text != c.orText) {
            EXPECT_EQ(box.text, c.text);
        }
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.owner, dialog_);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        occupant.reset();
        ExpectIdleAndPortReleased();
        EXPECT_TRUE(server.NothingArrives(0ms));
    }

    // Enter presses the default button "時刻を合わせる".
    Fill(L"", serverPort, localPort);
    PostMessageW(GetDlgItem(dialog_, kServer), WM_KEYDOWN, VK_RETURN, 0);
    MessageBoxInfo box = WaitForMessageBox(program_.Pid());
    EXPECT_EQ(box.text, kNotGiven);
    if (box.hwnd)
        AnswerMessageBox(box.hwnd, IDOK);
}

TEST_F(Ruvaxel, RealNtpServerSetsTheClock)
{
    const char* port = getenv("NTP_SERVER_PORT");
    ASSERT_TRUE(port) << "NTP_SERVER_PORT is not set: scripts/test.sh starts chronyd";
    Fill(L"127.0.0.1", std::wstring(port, port + strlen(port)), std::to_wstring(localPort_));
    // The server tells its time to the fraction and the program keeps whole seconds: pressed
    // just after a second began, the reply stays within Wine's half second. A press that a busy
    // machine delayed beyond it leaves no message, and the next one tries again.
    std::wstring text;
    for (int attempt = 0; attempt < 3 && text.empty(); ++attempt) {
        NtpSecondJustBegun();
        PostCommand(dialog_, IDOK);
        text = AnswerBox(2s);
        ExpectIdleAndPortReleased();
    }
    EXPECT_EQ(text, kSetText);
}

TEST_F(Ruvaxel, EndsAtOnceWithExitCode0)
{
    EXPECT_EQ(WindowText(GetDlgItem(dialog_, IDCANCEL)), L"終了");
    PostCommand(dialog_, IDCANCEL);
    EXPECT_EQ(program_.WaitExit(), 0u);
}

TEST(RuvaxelClose, CloseBoxAndEscEndTheProgram)
{
    for (bool esc : {false, true}) {
        Program program(L"ruvaxel");
        HWND dialog = WaitForDialog(program.Pid(), kTitle);
        ASSERT_TRUE(dialog);
        if (esc)
            PostMessageW(GetDlgItem(dialog, kServer), WM_KEYDOWN, VK_ESCAPE, 0);
        else
            RequestClose(dialog);
        EXPECT_EQ(program.WaitExit(), 0u) << (esc ? "Esc" : "close box");
    }
}

}  // namespace ruvaxel_test
