// pelkora02 checks a POP3 mailbox at "スタート" and on its timer, against a scripted server in
// the test: what it sends, what its status line, buttons and message boxes show, what it writes
// to "mylog.log", and that every failure ends it with exit code 0.
#include "fake_server.h"
#include "harness.h"
#include "network/pelkora02_view.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace pelkora02_test {

using namespace harness;
using namespace mail_view;
using namespace pelkora02_view;
using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

namespace {

// How long the program waits for a reply (the listing: all of it), and a margin for the test.
const Duration kServerTimeout = 30s;
const Duration kSilentWait = kServerTimeout + 10s;

const char kGreeting[] = "+OK POP3 ready\r\n";
const char kUserReply[] = "+OK send PASS\r\n";
const char kPassReply[] = "+OK logged in\r\n";
const char kQuitReply[] = "+OK bye\r\n";

Settings For(const FakeServer& server)
{
    Settings s;
    s.port = std::to_wstring(server.Port());
    return s;
}

// A server that logs the client in and answers LIST with `listing`.
void ScriptSession(FakeServer& server, const std::string& listing)
{
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    server.Send(listing).ReadLine().Send(kQuitReply);
}

// The size of a file, read without opening it: the program opens its log for each entry
// without sharing it, and an entry it could not open would be lost.
ULONGLONG FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// Each log entry begins with a stamp line "[2012/05/23 07:21:27]\r\n".
constexpr ULONGLONG kStampBytes = 23;

std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::wstring FromCp932(const std::string& bytes)
{
    if (bytes.empty())
        return {};
    int n = MultiByteToWideChar(932, 0, bytes.data(), (int)bytes.size(), NULL, 0);
    std::wstring text(n, L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), (int)bytes.size(), text.data(), n);
    return text;
}

// The running program with its main dialog.
class Checker {
public:
    explicit Checker(const Program::Options& options = {})
        : started_(LocalNow()), program_(L"pelkora02", options)
    {
        main_ = WaitForDialog(program_.Pid(), L"メールチェッカー");
    }

    Program& program() { return program_; }
    HWND Main() const { return main_; }
    DWORD Pid() const { return program_.Pid(); }

    std::wstring Status() { return ControlText(main_, kStatus); }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(main_, id)) != FALSE; }
    // Start, stop, options, exit: which of the four buttons are enabled.
    std::vector<bool> Buttons()
    {
        return {Enabled(kStart), Enabled(kStop), Enabled(kOption), Enabled(IDOK)};
    }

    HWND OpenSettings()
    {
        PostCommand(main_, kOption);
        return WaitForDialog(Pid(), L"設定");
    }

    // Enters settings that pass the test; true once the dialog has closed.
    bool Configure(const Settings& s)
    {
        HWND dialog = OpenSettings();
        if (dialog == NULL)
            return false;
        Fill(dialog, s);
        PostCommand(dialog, IDOK);
        return WaitFor([&] { return !IsWindow(dialog); }) && Barrier(main_);
    }

    // Enters the settings and presses "スタート".
    bool Start(const Settings& s)
    {
        if (!Configure(s))
            return false;
        PostCommand(main_, kStart);
        return true;
    }

    bool StatusBecomes(const std::wstring& text, Duration timeout = kWait)
    {
        return WaitFor([&] { return Status() == text; }, timeout);
    }

    MessageBoxInfo Box(Duration timeout = kWait)
    {
        return WaitForMessageBox(Pid(), timeout);
    }

    // The log file as text, with each stamp line replaced by "[stamp]\r\n" once it has the
    // form "[2012/05/23 07:21:27]\r\n" and gives the local time of a moment of this program's
    // life (the run's zone is hours from UTC); any other stamp stays as it is.
    std::wstring Log()
    {
        std::filesystem::path file = program_.WorkDir() + L"\\mylog.log";
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::wstring text = FromCp932(bytes), out;
        static const std::wregex stamp(
            L"\\[(\\d{4})/(\\d{2})/(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})\\]\\r\\n");
        ULONGLONG now = LocalNow();
        size_t done = 0;
        for (std::wsregex_iterator m(text.begin(), text.end(), stamp), end; m != end; ++m) {
            SYSTEMTIME st = {};
            st.wYear = (WORD)std::stoi((*m)[1]);
            st.wMonth = (WORD)std::stoi((*m)[2]);
            st.wDay = (WORD)std::stoi((*m)[3]);
            st.wHour = (WORD)std::stoi((*m)[4]);
            st.wMinute = (WORD)std::stoi((*m)[5]);
            st.wSecond = (WORD)std::stoi((*m)[6]);
            ULONGLONG at = FileTimeOf(st);
            // Stamps have whole seconds: one second either side.
            bool inLife = at != 0 && at + kSecond >= started_ && at <= now + kSecond;
            out += text.substr(done, m->position() - done);
            out += inLife ? L"[stamp]\r\n" : m->str();
            done = m->position() + m->length();
        }
        return out + text.substr(done);
    }

    // Answers the failed check's messages: its own, then the end of the program.
    void ExpectEndAfter(const std::wstring& text, UINT flags)
    {
        MessageBoxInfo box = Box(kSilentWait);
        ASSERT_TRUE(box.hwnd) << DescribeWindows(Pid());
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, L"Error");
        EXPECT_EQ(box.icon, flags == MB_ICONWARNING ? BoxIcon::Warning : BoxIcon::None);
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(box.owner, main_);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        box = Box();
        ASSERT_TRUE(box.hwnd) << DescribeWindows(Pid());
        EXPECT_EQ(box.text, L"異常が発生したので終了します");
        EXPECT_EQ(box.title, L"Error");
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.owner, main_);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        EXPECT_EQ(program_.WaitExit(), 0u);
    }

private:
    static constexpr ULONGLONG kSecond = 10000000;  // in FILETIME units

    static ULONGLONG FileTimeOf(const SYSTEMTIME& st)
    {
        FILETIME ft;
        if (!SystemTimeToFileTime(&st, &ft))
            return 0;
        return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    }
    static ULONGLONG LocalNow()
    {
        SYSTEMTIME st;
        GetLocalTime(&st);
        return FileTimeOf(st);
    }

    ULONGLONG started_;  // local time, as the log stamps give it
    Program program_;
    HWND main_ = NULL;
};

std::wstring WithoutStamps(std::wstring log)
{
    const std::wstring stamp = L"[stamp]\r\n";
    for (size_t at = log.find(stamp); at != std::wstring::npos; at = log.find(stamp, at))
        log.erase(at, stamp.size());
    return log;
}

const std::wstring kStartLog = L"[stamp]\r\nプログラム開始\r\n[stamp]\r\nメッセージチェック開始\r\n";

}  // namespace

TEST(Pelkora02, StartsNotConfiguredLogsItsStartAndEndsWithExit)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    EXPECT_EQ(c.Status(), L"");
    EXPECT_EQ(c.Buttons(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(c.Log(), L"[stamp]\r\nプログラム開始\r\n");

    PostCommand(c.Main(), IDOK);
    EXPECT_EQ(c.program().WaitExit(), 0u);
    EXPECT_EQ(c.Log(), L"[stamp]\r\nプログラム開始\r\n[stamp]\r\nプログラム終了\r\n");
}

TEST(Pelkora02, ChecksLogsInListsAndLogsEveryReplyButNoCommand)
{
    FakeServer server;
    // "+OK" counts wherever it stands in the greeting and in the reply to PASS.
    server.Send("* hello +OK POP3\r\n").ReadLine().Send(kUserReply).ReadLine();
    server.Send("welcome, +OK\r\n").ReadLine().Send("+OK 2 messages\r\n1 120\r\n2 200\r\n.\r\n");
    server.ReadLine().Send(kQuitReply);
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Configure(For(server)));
    EXPECT_EQ(c.Buttons(), (std::vector<bool>{true, false, true, true}));  // ready
    PostCommand(c.Main(), kStart);
    ASSERT_TRUE(c.StatusBecomes(L"メッセージが届いています")) << Utf8(c.Status());
    ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kWait));
    EXPECT_EQ(server.Received(0), "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n");
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
    EXPECT_EQ(c.Buttons(), (std::vector<bool>{false, true, false, false}));  // watching

    PostCommand(c.Main(), kStop);
    EXPECT_TRUE(WaitFor([&] { return c.Buttons() == std::vector<bool>{true, false, true, true}; }))
        << "ready again";
    EXPECT_EQ(c.Status(), L"メッセージが届いています");  // kept between checks

    PostCommand(c.Main(), IDOK);
    ASSERT_EQ(c.program().WaitExit(), 0u);
    std::wstring log = c.Log();
    EXPECT_EQ(log, kStartLog +
                       L"[stamp]\r\n* hello +OK POP3\r\n"
                       L"[stamp]\r\n+OK send PASS\r\n"
                       L"[stamp]\r\nwelcome, +OK\r\n"
                       L"[stamp]\r\n+OK 2 messages\r\n1 120\r\n2 200\r\n.\r\n"
                       L"[stamp]\r\n+OK bye\r\n"
                       L"[stamp]\r\nプログラム終了\r\n");
    EXPECT_EQ(log.find(L"s3cret"), std::wstring::npos);
}

// Which status text a listing gives: any "1" anywhere in it means mail; the listing ends with
// the piece that holds ".\r\n", also when that is split over several pieces.
struct ListingCase {
    const char* name;
    std::vector<std::string> pieces;
    const wchar_t* status;
};

void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pelkora02Listing : public testing::TestWithParam<ListingCase> {};

// The pieces are the test's input: each goes out once the program has logged the one before,
// so that it is a receive of its own however slowly the program runs.
TEST_P(Pelkora02Listing, GivesItsStatusAndEndsTheCheck)
{
    const ListingCase& lc = GetParam();
    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    for (const std::string& piece : lc.pieces)
        server.Hold().Send(piece);
    server.ReadLine().Send(kQuitReply).Silence();
    server.Start();
    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    // The reply to PASS is logged before LIST is sent.
    ASSERT_TRUE(server.WaitForReceived(0, "LIST\r\n", kWait)) << "no LIST";
    const std::wstring log = c.program().WorkDir() + L"\\mylog.log";
    ULONGLONG logged = FileSize(log);
    for (size_t i = 0; i < lc.pieces.size(); ++i) {
        server.Release();
        logged += kStampBytes + lc.pieces[i].size();
        if (i + 1 < lc.pieces.size()) {
            ASSERT_TRUE(WaitFor([&] { return FileSize(log) >= logged; }))
                << "piece " << i << " was not logged";
        }
    }
    const std::string all = "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n";
    ASSERT_TRUE(server.WaitForReceived(0, all, kWait)) << server.Received(0);
    EXPECT_EQ(server.Received(0), all);
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
    ASSERT_TRUE(c.StatusBecomes(lc.status)) << Utf8(c.Status());
    EXPECT_TRUE(NoMessageBox(c.Pid(), 300ms));

    PostCommand(c.Main(), kStop);
    PostCommand(c.Main(), IDOK);
    ASSERT_EQ(c.program().WaitExit(), 0u);
    // Each piece is logged as it came; a long one comes in receives of its own.
    std::wstring pieces;
    for (const std::string& piece : lc.pieces)
        pieces += L"[stamp]\r\n" + FromCp932(piece);
    std::wstring expected = kStartLog +
                            L"[stamp]\r\n+OK POP3 ready\r\n[stamp]\r\n+OK send PASS\r\n"
                            L"[stamp]\r\n+OK logged in\r\n" +
                            pieces + L"[stamp]\r\n+OK bye\r\n[stamp]\r\nプログラム終了\r\n";
    if (pieces.size() < 1000)
        EXPECT_EQ(c.Log(), expected);
    else
        EXPECT_EQ(WithoutStamps(c.Log()), WithoutStamps(expected));
}

// The listing, one byte per piece.
std::vector<std::string> Bytes(const std::string& listing)
{
    std::vector<std::string> pieces;
    for (char c : listing)
        pieces.push_back(std::string(1, c));
    return pieces;
}

std::string LongListing()
{
    std::string listing = "+OK 300 messages\r\n";
    for (int i = 1; i <= 300; ++i)
        listing += std::to_string(i) + " 4096\r\n";
    return listing + ".\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pelkora02Listing,
    testing::Values(
        ListingCase{"EmptyStatusLine", {"+OK\r\n.\r\n"}, L"メッセージはありません"},
        ListingCase{"NoMessages", {"+OK 0 messages\r\n.\r\n"}, L"メッセージはありません"},
        ListingCase{"OneInTheFreeText", {"+OK 0 messages in box 1\r\n.\r\n"},
                    L"メッセージが届いています"},
        ListingCase{"TwoPieces", {"+OK 2 messages\r\n", "1 120\r\n2 80\r\n.\r\n"},
                    L"メッセージが届いています"},
        ListingCase{"EndSplitOverTwoPieces", {"+OK 1 messages\r\n1 30\r\n.", "\r\n"},
                    L"メッセージが届いています"},
        ListingCase{"EndSplitAfterTheDot", {"+OK 0 messages\r\n.\r", "\n"},
                    L"メッセージはありません"},
        ListingCase{"EndSplitOverThreePieces", {"+OK 1 messages\r\n1 30\r\n.", "\r", "\n"},
                    L"メッセージが届いています"},
        ListingCase{"OneBytePieces", Bytes("+OK\r\n.\r\n"), L"メッセージはありません"},
        // A NUL byte from the server is a byte like any other: the end after it counts, and
        // the bytes on either side of it are not joined.
        ListingCase{"NulByteBeforeTheEnd", {"+OK 1 messages\r\n1 120\0\r\n.\r\n"s},
                    L"メッセージが届いています"},
        ListingCase{"DotAndReturnBeforeANulByte",
                    {"+OK 0 messages\r\n.\r\0"s, "\n", "\r\n.\r\n"},
                    L"メッセージはありません"},
        // Longer than the listing buffer: the first part decides.
        ListingCase{"LongerThanTheBuffer", {LongListing()}, L"メッセージが届いています"}),
    [](const testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

// Every failure of a check: its own message, then "異常が発生したので終了します", exit code 0,
// and no "プログラム終了" in the log.
struct FailureCase {
    const char* name;
    std::function<void(FakeServer&)> script;
    const wchar_t* text;
    UINT flags;
    std::string received;   // what the server saw
    std::wstring logged;    // the log after the start entries
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pelkora02Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Pelkora02Failure, ShowsItsMessageAndEndsTheProgram)
{
    const FailureCase& fc = GetParam();
    FakeServer server;
    fc.script(server);
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    c.ExpectEndAfter(fc.text, fc.flags);
    EXPECT_EQ(server.Received(0), fc.received);
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));  // the socket was closed
    EXPECT_EQ(c.Log(), kStartLog + fc.logged);
}

const std::wstring kLoggedIn = L"[stamp]\r\n+OK POP3 ready\r\n[stamp]\r\n+OK send PASS\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Pelkora02Failure,
    testing::Values(
        FailureCase{"NegativeGreeting", [](FakeServer& s) { s.Send("-ERR busy\r\n").Silence(); },
                    L"エラーが発生しました", MB_OK, "", L""},
        FailureCase{"ClosedBeforeTheGreeting", [](FakeServer& s) { s.Close(); },
                    L"エラーが発生しました", MB_OK, "", L""},
        FailureCase{"SilentGreeting", [](FakeServer& s) { s.Silence(); }, L"エラーが発生しました",
                    MB_OK, "", L""},
        // Each receive is one reply: a greeting that comes byte by byte is only "+".
        FailureCase{"GreetingByteByByte",
                    [](FakeServer& s) { s.SendByteByByte("+OK ready\r\n", 150ms).Silence(); },
                    L"エラーが発生しました", MB_OK, "", L""},
        FailureCase{"LongGreetingWithoutLineEnd",
                    [](FakeServer& s) { s.Send(std::string(5000, 'x')).Silence(); },
                    L"エラーが発生しました", MB_OK, "", L""},
        FailureCase{"GreetingAfterANulByte",
                    [](FakeServer& s) { s.Send(std::string("\0+OK ready\r\n", 12)).Silence(); },
                    L"エラーが発生しました", MB_OK, "", L""},
        FailureCase{"PasswordRefused",
                    [](FakeServer& s) {
                        s.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine();
                        s.Send("-ERR authentication failed\r\n").Silence();
                    },
                    L"パスワードが不正です", MB_OK, "USER alice\r\nPASS s3cret\r\n", kLoggedIn},
        // A negative reply to USER is logged; the refused PASS ends the check.
        FailureCase{"UserRefused",
                    [](FakeServer& s) {
                        s.Send(kGreeting).ReadLine().Send("-ERR no such user\r\n").ReadLine();
                        s.Send("-ERR not logged in\r\n").Silence();
                    },
                    L"パスワードが不正です", MB_OK, "USER alice\r\nPASS s3cret\r\n",
                    L"[stamp]\r\n+OK POP3 ready\r\n[stamp]\r\n-ERR no such user\r\n"},
        // A reply that never comes is no refused password.
        FailureCase{"SilentAfterPass",
                    [](FakeServer& s) { s.Send(kGreeting).ReadLine().Send(kUserReply).Silence(); },
                    L"エラーが発生しました", MB_OK, "USER alice\r\nPASS s3cret\r\n", kLoggedIn},
        // A connection closed after USER: the empty replies fail PASS.
        FailureCase{"ClosedAfterUser",
                    [](FakeServer& s) { s.Send(kGreeting).ReadLine().Close(); },
                    L"パスワードが不正です", MB_OK, "USER alice\r\nPASS s3cret\r\n",
                    L"[stamp]\r\n+OK POP3 ready\r\n[stamp]\r\n"},
        // A listing that never ends is a failed check.
        FailureCase{"ClosedDuringTheListing",
                    [](FakeServer& s) {
                        s.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine();
                        s.Send(kPassReply).ReadLine().Send("+OK 1 messages\r\n1 30\r\n").Close();
                    },
                    L"エラーが発生しました", MB_OK, "USER alice\r\nPASS s3cret\r\nLIST\r\n",
                    kLoggedIn +
                        L"[stamp]\r\n+OK logged in\r\n[stamp]\r\n+OK 1 messages\r\n1 30\r\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A listing that never ends is cut off after a megabyte, without waiting for the server.
TEST(Pelkora02, EndlessListingIsCutOff)
{
    const std::string endless(1800 * 1024, '9');
    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    server.Send(endless).Hold();
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    c.ExpectEndAfter(L"エラーが発生しました", MB_OK);
    std::wstring logged = WithoutStamps(c.Log());
    size_t nines = std::count(logged.begin(), logged.end(), L'9');
    EXPECT_GT(nines, 1024u * 1024u);
    EXPECT_LT(nines, 1024u * 1024u + 1024u);
    server.Release();
}

// The megabyte is counted after each piece: a listing one byte longer is refused even when its
// last piece ends it.
TEST(Pelkora02, ListingOfAMegabyteIsTakenAndOneByteMoreIsNot)
{
    for (size_t size : {size_t(1024 * 1024), size_t(1024 * 1024 + 1)}) {
        SCOPED_TRACE(size);
        const std::string listing = "+OK\r\n" + std::string(size - 10, 'x') + "\r\n.\r\n";
        FakeServer server;
        ScriptSession(server, listing);
        server.Start();

        Checker c;
        ASSERT_TRUE(c.Start(For(server)));
        if (size == 1024 * 1024) {
            ASSERT_TRUE(c.StatusBecomes(L"メッセージはありません", kSilentWait))
                << Utf8(c.Status());
            ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kWait));
            EXPECT_TRUE(NoMessageBox(c.Pid(), 300ms));
        } else {
            c.ExpectEndAfter(L"エラーが発生しました", MB_OK);
            EXPECT_EQ(server.Received(0), "USER alice\r\nPASS s3cret\r\nLIST\r\n");
        }
    }
}

// A listing that comes a byte a second is cut off as a silent server is: the whole listing has
// the time limit of one reply. Until then the check waits.
TEST(Pelkora02, ListingThatDripsIsCutOffAfterTheReplyTimeLimit)
{
    std::string drip = "+OK 200 messages\r\n";
    for (int i = 1; i <= 200; ++i)
        drip += std::to_string(i) + " 30\r\n";
    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    server.SendByteByByte(drip, 1s);
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    ASSERT_TRUE(server.WaitForReceived(0, "LIST\r\n", kWait));
    const auto listed = std::chrono::steady_clock::now();
    // Until its time limit the check waits: its error comes no sooner, on any machine.
    ASSERT_TRUE(c.Box(kSilentWait).hwnd) << DescribeWindows(c.Pid());
    EXPECT_GE(std::chrono::steady_clock::now() - listed, kServerTimeout - 10s)
        << "the check gave up before its time limit";
    c.ExpectEndAfter(L"エラーが発生しました", MB_OK);
    // The log holds the start of the listing, no more of it than the time limit let through.
    std::wstring logged = WithoutStamps(c.Log());
    const std::wstring before = L"プログラム開始\r\nメッセージチェック開始\r\n+OK POP3 ready\r\n"
                                L"+OK send PASS\r\n+OK logged in\r\n";
    ASSERT_EQ(logged.substr(0, before.size()), before);
    std::wstring dripped = logged.substr(before.size());
    EXPECT_EQ(dripped, FromCp932(drip.substr(0, dripped.size())));
    EXPECT_GE(dripped.size(), 10u);
    EXPECT_LE(dripped.size(), 32u);
}

// Real servers take their time, after PASS above all: a reply within the time limit is waited
// for and read as the reply to its own command.
TEST(Pelkora02, LateReplyToPassIsWaitedFor)
{
    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Pause(6s).Send(kPassReply);
    server.ReadLine().Send("+OK 1 messages\r\n1 30\r\n.\r\n").ReadLine().Send(kQuitReply);
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    ASSERT_TRUE(c.StatusBecomes(L"メッセージが届いています", 6s + kWait)) << Utf8(c.Status());
    ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kWait));
    EXPECT_EQ(server.Received(0), "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n");
    EXPECT_TRUE(NoMessageBox(c.Pid(), 300ms)) << DescribeWindows(c.Pid());
}

// Nothing follows QUIT that a late reply could be taken for: a server that stays silent after
// it ends the session, once the time limit of a reply has passed, as one that closes does. The
// reply is empty (an entry of its stamp alone), the connection is closed, the check's result
// stands without a message, and watching goes on.
TEST(Pelkora02, SilenceAfterQuitEndsTheCheckAsACloseDoes)
{
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent after QUIT" : "closed after QUIT");
        FakeServer server;
        server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
        server.Send("+OK 1 messages\r\n1 30\r\n.\r\n").ReadLine();
        if (silent)
            server.Silence();
        else
            server.Close();
        server.Start();

        Checker c;
        ASSERT_TRUE(c.Start(For(server)));
        ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kWait));
        // Its window answers nothing while the program waits for the reply: look once it closed.
        ASSERT_TRUE(WaitFor([&] { return server.ClientClosed(0); }, kSilentWait))
            << DescribeWindows(c.Pid());
        EXPECT_TRUE(NoMessageBox(c.Pid(), 300ms)) << DescribeWindows(c.Pid());
        EXPECT_EQ(c.Status(), L"メッセージが届いています");
        EXPECT_EQ(c.Buttons(), (std::vector<bool>{false, true, false, false}));  // watching

        PostCommand(c.Main(), kStop);
        PostCommand(c.Main(), IDOK);
        ASSERT_EQ(c.program().WaitExit(), 0u);
        EXPECT_EQ(c.Log(), kStartLog + kLoggedIn +
                               L"[stamp]\r\n+OK logged in\r\n"
                               L"[stamp]\r\n+OK 1 messages\r\n1 30\r\n.\r\n"
                               L"[stamp]\r\n[stamp]\r\nプログラム終了\r\n");
    }
}

TEST(Pelkora02, ServerSilentAfterListShowsCheckingAndEnds)
{
    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    server.Silence();
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Start(For(server)));
    MessageBoxInfo box = c.Box(kSilentWait);
    ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
    EXPECT_EQ(box.text, L"エラーが発生しました");
    // The status line still tells that the server was being checked.
    EXPECT_EQ(c.Status(), L"サーバチェック中!");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    box = c.Box();
    EXPECT_EQ(box.text, L"異常が発生したので終了します");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_EQ(c.program().WaitExit(), 0u);
    EXPECT_EQ(server.Received(0), "USER alice\r\nPASS s3cret\r\nLIST\r\n");
}

TEST(Pelkora02, ConnectionRefusedAndNameNotFoundEndTheProgram)
{
    WORD closedPort;
    {
        FakeServer gone;
        closedPort = gone.Port();
    }
    struct {
        std::wstring server;
        std::wstring port;
        const wchar_t* text;
    } cases[] = {{L"127.0.0.1", std::to_wstring(closedPort), L"ソケットに接続できませんでした"},
                 // A port text that is no number is port 0, where nothing can be reached.
                 {L"127.0.0.1", L"abc", L"ソケットに接続できませんでした"},
                 // A name that the resolver refuses without asking any server.
                 {L"no..such..host", L"110", L"ホスト情報取得失敗しました"}};
    for (const auto& cs : cases) {
        SCOPED_TRACE(Utf8(cs.server + L":" + cs.port));
        Checker c;
        Settings s;
        s.server = cs.server;
        s.port = cs.port;
        ASSERT_TRUE(c.Start(s));
        c.ExpectEndAfter(cs.text, MB_ICONWARNING);
        EXPECT_EQ(c.Log(), kStartLog);
    }
}

TEST(Pelkora02, SettingsAreRefusedWithAnEmptyFieldOrIntervalZero)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    HWND dialog = c.OpenSettings();
    ASSERT_TRUE(dialog) << DescribeWindows(c.Pid());
    // The dialog shows the values in force: none yet, port 110, 3 minutes.
    EXPECT_EQ(ControlText(dialog, kServer), L"");
    EXPECT_EQ(ControlText(dialog, kPort), L"110");
    EXPECT_EQ(ControlText(dialog, kInterval), L"3");

    Settings good;
    good.port = L"110";
    std::vector<std::pair<const char*, Settings>> refused;
    for (std::wstring Settings::*field : {&Settings::server, &Settings::user, &Settings::password,
                                          &Settings::port, &Settings::interval}) {
        Settings s = good;
        s.*field = L"";
        refused.push_back({"an empty field", s});
    }
    Settings zero = good;
    zero.interval = L"0";
    refused.push_back({"interval 0", zero});
    for (const auto& [what, s] : refused) {
        SCOPED_TRACE(what);
        Fill(dialog, s);
        PostCommand(dialog, IDOK);
        MessageBoxInfo box = c.Box();
        ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
        EXPECT_EQ(box.text, L"設定していない項目があります。");
        EXPECT_EQ(box.title, L"Error");
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.owner, dialog);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_FALSE(c.Enabled(kStart));
    }

    // Two zeros pass: an interval of 0 minutes.
    Settings zeros = good;
    zeros.interval = L"00";
    Fill(dialog, zeros);
    PostCommand(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    ASSERT_TRUE(Barrier(c.Main()));
    EXPECT_EQ(c.Buttons(), (std::vector<bool>{true, false, true, true}));
    dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, kServer), L"127.0.0.1");
    EXPECT_EQ(ControlText(dialog, kUser), L"alice");
    EXPECT_EQ(ControlText(dialog, kPort), L"110");
    EXPECT_EQ(ControlText(dialog, kInterval), L"0");
}

TEST(Pelkora02, RefusedValuesStayAfterCancel)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    HWND dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    Settings s;
    s.server = L"mail.example";
    s.user = L"";
    s.port = L"70000";
    s.interval = L"12";
    Fill(dialog, s);
    PostCommand(dialog, IDOK);
    MessageBoxInfo box = c.Box();
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));

    dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, kServer), L"mail.example");
    EXPECT_EQ(ControlText(dialog, kUser), L"");
    EXPECT_EQ(ControlText(dialog, kPassword), L"s3cret");
    EXPECT_EQ(ControlText(dialog, kPort), L"4464");  // the low 16 bits of 70000
    EXPECT_EQ(ControlText(dialog, kInterval), L"12");
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_FALSE(c.Enabled(kStart));
}

// The interval's up-down control is there each time the dialog opens, at the edit's right edge,
// and keeps its default range from 100 down to 0: its up arrow lowers the number by one.
TEST(Pelkora02, SettingsDialogHasItsUpDownControlEachTimeItOpens)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        HWND dialog = c.OpenSettings();
        ASSERT_TRUE(dialog) << DescribeWindows(c.Pid());
        HWND updown = GetDlgItem(dialog, kIntervalUpDown);
        HWND edit = GetDlgItem(dialog, kInterval);
        ASSERT_TRUE(updown);
        EXPECT_EQ(ClassName(updown), L"msctls_updown32");
        EXPECT_TRUE(IsWindowVisible(updown));
        EXPECT_EQ((HWND)SendTo(updown, UDM_GETBUDDY), edit);
        RECT rcUpdown, rcEdit;
        GetWindowRect(updown, &rcUpdown);
        GetWindowRect(edit, &rcEdit);
        // It may cover the edit's border, as the platform places it over a bordered buddy.
        EXPECT_GE(rcUpdown.left, rcEdit.right - 2);
        EXPECT_LE(rcUpdown.left, rcEdit.right);
        EXPECT_LT(rcUpdown.top, rcEdit.bottom);
        EXPECT_GT(rcUpdown.bottom, rcEdit.top);

        // The control follows the pointer's hovering: a real click on its upper half.
        SetText(edit, L"3");
        ASSERT_TRUE(BringToFront(dialog));
        ClickAt({(rcUpdown.left + rcUpdown.right) / 2, rcUpdown.top + 2}, true);
        // A message sent to the dialog is taken before the click queued for it: wait for the
        // number to change.
        std::wstring shown;
        WaitFor([&] {
            shown = ControlText(dialog, kInterval);
            return shown != L"3";
        });
        EXPECT_EQ(shown, L"2");

        PostCommand(dialog, IDCANCEL);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    }
}

// The common controls library is taken from the system directory, also when a file of its name
// lies beside the program (here a library of the tests without its functions, which would leave
// the settings dialog unopened), and stays loaded once the settings dialog has loaded it: the
// window classes it registered must not point into a library that has gone.
TEST(Pelkora02, CommonControlsComeFromTheSystemDirectoryAndStayLoaded)
{
    TempDir folder;
    ASSERT_TRUE(folder.CopyBuilt(L"pelkora02.exe"));
    ASSERT_TRUE(folder.CopyBuilt(L"melviolib.dll", L"comctl32.dll"));
    WCHAR system[MAX_PATH];
    ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::wstring expected = std::wstring(system) + L"\\comctl32.dll";

    Program::Options options;
    options.exePath = folder.File(L"pelkora02.exe");
    Checker c(options);
    ASSERT_TRUE(c.Main());
    HANDLE process = c.program().Handle();
    auto fromTheSystem = [&] {
        return lstrcmpiW(RemoteModulePath(process, L"comctl32.dll").c_str(), expected.c_str()) == 0;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        HWND dialog = c.OpenSettings();
        ASSERT_TRUE(dialog) << DescribeWindows(c.Pid());
        EXPECT_EQ(ClassName(GetDlgItem(dialog, kIntervalUpDown)), L"msctls_updown32");
        EXPECT_TRUE(fromTheSystem()) << Utf8(RemoteModulePath(process, L"comctl32.dll"));
        PostCommand(dialog, IDCANCEL);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
        ASSERT_TRUE(Barrier(c.Main()));
        EXPECT_TRUE(fromTheSystem())
            << "after the dialog: " << Utf8(RemoteModulePath(process, L"comctl32.dll"));
    }
    PostCommand(c.Main(), IDOK);
    EXPECT_EQ(c.program().WaitExit(), 0u);
}

// A refused change leaves "スタート" enabled when it was enabled before.
TEST(Pelkora02, StartStaysEnabledAfterARefusedChange)
{
    Checker c;
    Settings s;
    s.port = L"110";
    ASSERT_TRUE(c.Configure(s));
    ASSERT_TRUE(c.Enabled(kStart));

    HWND dialog = c.OpenSettings();
    ASSERT_TRUE(dialog) << DescribeWindows(c.Pid());
    s.password = L"";
    Fill(dialog, s);
    PostCommand(dialog, IDOK);
    MessageBoxInfo box = c.Box();
    ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
    ASSERT_EQ(box.text, L"設定していない項目があります。");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    ASSERT_TRUE(Barrier(dialog));
    EXPECT_TRUE(c.Enabled(kStart));
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    ASSERT_TRUE(Barrier(c.Main()));
    EXPECT_EQ(c.Buttons(), (std::vector<bool>{true, false, true, true}));
}

// A port typed 65536 higher connects to its low 16 bits, as 70000 does to 4464; the server's
// port is a free one, as a fixed port may be taken on a shared machine.
TEST(Pelkora02, PortAbove65535ConnectsToItsLow16Bits)
{
    FakeServer server;
    ASSERT_TRUE(server.Listening());
    ScriptSession(server, "+OK 0 messages\r\n.\r\n");
    server.Start();

    Checker c;
    Settings s;
    s.port = std::to_wstring(server.Port() + 65536);
    ASSERT_TRUE(c.Start(s));
    ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kWait));
    EXPECT_EQ(server.Received(0), "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n");
    EXPECT_TRUE(c.StatusBecomes(L"メッセージはありません"));
}

// While a check runs (here its failure message is shown), "チェック中止" and closing are
// refused, and the timer (0 minutes, so it ticks all the time) starts no second check.
TEST(Pelkora02, StopAndCloseAreRefusedAndTicksWaitWhileACheckRuns)
{
    FakeServer server;
    server.Send("-ERR busy\r\n").Silence();
    server.Start();

    Checker c;
    Settings s = For(server);
    s.interval = L"00";
    ASSERT_TRUE(c.Start(s));
    MessageBoxInfo failure = c.Box();
    ASSERT_TRUE(failure.hwnd) << DescribeWindows(c.Pid());
    ASSERT_EQ(failure.text, L"エラーが発生しました");

    PostCommand(c.Main(), kStop);
    MessageBoxInfo box = WaitForAnotherMessageBox(c.Pid(), {c.Main(), failure.hwnd});
    ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
    EXPECT_EQ(box.text, L"接続中です\n後からやり直してください");
    EXPECT_EQ(box.title, L"接続中");
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));

    auto closeBox = [](HWND h) { RequestClose(h); };
    auto esc = [](HWND h) { PostCommand(h, IDCANCEL); };
    for (void (*close)(HWND) : {+closeBox, +esc}) {
        close(c.Main());
        box = WaitForAnotherMessageBox(c.Pid(), {c.Main(), failure.hwnd});
        ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
        EXPECT_EQ(box.text, L"チェックを中止してから終了してください");
        EXPECT_EQ(box.title, L"警告");
        EXPECT_EQ(box.icon, BoxIcon::None);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    }

    // All this time the timer ticked: still one connection, one failure message.
    EXPECT_FALSE(server.WaitForConnections(2, 500ms));
    EXPECT_TRUE(IsWindow(failure.hwnd));
    ASSERT_TRUE(AnswerMessageBox(failure.hwnd, IDOK));
    box = c.Box();
    EXPECT_EQ(box.text, L"異常が発生したので終了します");
    EXPECT_FALSE(server.WaitForConnections(2, 300ms));
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_EQ(c.program().WaitExit(), 0u);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(c.Log(), kStartLog);  // refused closes log nothing
}

// A failed check leaves the last result in the status line while its messages are shown.
TEST(Pelkora02, FailedCheckKeepsTheLastResultShown)
{
    FakeServer server;
    ScriptSession(server, "+OK 1 messages\r\n1 30\r\n.\r\n");
    server.NextConnection().Send("-ERR busy\r\n").Silence();
    server.Start();

    Checker c;
    Settings s = For(server);
    s.interval = L"00";  // the next check comes at once
    ASSERT_TRUE(c.Start(s));
    MessageBoxInfo box = c.Box();
    ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
    EXPECT_EQ(box.text, L"エラーが発生しました");
    EXPECT_EQ(c.Status(), L"メッセージが届いています");
    EXPECT_EQ(server.Connections(), 2);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    box = c.Box();
    EXPECT_EQ(box.text, L"異常が発生したので終了します");
    EXPECT_EQ(c.Status(), L"メッセージが届いています");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_EQ(c.program().WaitExit(), 0u);
}

TEST(Pelkora02, TimerRepeatsTheCheckUntilStopped)
{
    FakeServer server;
    ScriptSession(server, "+OK 1 messages\r\n1 30\r\n.\r\n");
    server.Start();

    Checker c;
    Settings s = For(server);
    s.interval = L"00";
    ASSERT_TRUE(c.Start(s));
    ASSERT_TRUE(server.WaitForConnections(3, 10s)) << server.Connections();
    PostCommand(c.Main(), kStop);
    EXPECT_TRUE(WaitFor([&] { return c.Buttons() == std::vector<bool>{true, false, true, true}; }));
    int checks = server.Connections();
    // No tick may come any more; one check may have been accepted already.
    EXPECT_FALSE(server.WaitForConnections(checks + 2, 500ms)) << server.Connections();
    for (int i = 0; i < checks - 1; ++i)
        EXPECT_EQ(server.Received(i), "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n") << i;
    EXPECT_EQ(c.Status(), L"メッセージが届いています");
}

// The interval counts minutes: with "1" the second check comes about a minute after the first.
TEST(Pelkora02, IntervalOfOneMinute)
{
    FakeServer server;
    ScriptSession(server, "+OK 1 messages\r\n1 30\r\n.\r\n");
    server.Start();

    Checker c;
    Settings s = For(server);
    s.interval = L"1";
    ASSERT_TRUE(c.Start(s));
    ASSERT_TRUE(server.WaitForConnections(1, kWait));
    // The time between the checks is the program's own, on any machine: it is measured.
    const auto first = std::chrono::steady_clock::now();
    ASSERT_TRUE(server.WaitForConnections(2, 75s)) << "no second check";
    const auto between = std::chrono::steady_clock::now() - first;
    EXPECT_GE(between, 45s) << "a second check within 45 s";
    EXPECT_LE(between, 75s) << "no second check within 75 s";
    ASSERT_TRUE(server.WaitForReceived(1, "QUIT\r\n", kWait));
    EXPECT_EQ(server.Received(1), "USER alice\r\nPASS s3cret\r\nLIST\r\nQUIT\r\n");
}

// Esc and the close box close the program while it watches, although "終了" is disabled.
TEST(Pelkora02, EscAndTheCloseBoxEndWatching)
{
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        FakeServer server;
        ScriptSession(server, "+OK 0 messages\r\n.\r\n");
        server.Start();

        Checker c;
        ASSERT_TRUE(c.Start(For(server)));
        ASSERT_TRUE(c.StatusBecomes(L"メッセージはありません"));
        EXPECT_FALSE(c.Enabled(IDOK));
        if (esc) {
            ASSERT_TRUE(BringToFront(c.Main()));
            SendKeyChord({}, VK_ESCAPE);
        } else {
            RequestClose(c.Main());
        }
        ASSERT_EQ(c.program().WaitExit(), 0u);
        std::wstring log = c.Log();
        const std::wstring end = L"[stamp]\r\n+OK bye\r\n[stamp]\r\nプログラム終了\r\n";
        ASSERT_GE(log.size(), end.size());
        EXPECT_EQ(log.substr(log.size() - end.size()), end);
    }
}

// Against the real POP3 server that the test command starts (scripts/services.d/dovecot.sh).
namespace {

// One timed check of the user's mailbox: its status text, and the log with the server's replies.
void CheckRealMailbox(const wchar_t* userVariable, const std::wstring& status,
                      const std::wstring& listing)
{
    Settings s = RealServer(userVariable);
    ASSERT_NE(s.port, L"") << "run by scripts/test.sh, which starts dovecot";
    Checker c;
    ASSERT_TRUE(c.Start(s));
    EXPECT_TRUE(c.StatusBecomes(status)) << Utf8(c.Status());
    EXPECT_TRUE(WaitFor([&] { return c.Log().find(L"Logging out") != std::wstring::npos; }));
    PostCommand(c.Main(), kStop);
    PostCommand(c.Main(), IDOK);
    EXPECT_EQ(c.program().WaitExit(), 0u);
    std::wstring log = c.Log();
    EXPECT_EQ(log.find(s.password), std::wstring::npos);
    EXPECT_EQ(WithoutStamps(log), L"プログラム開始\r\nメッセージチェック開始\r\n"
                                  L"+OK Dovecot (Debian) ready.\r\n+OK\r\n+OK Logged in.\r\n" +
                                      listing + L"+OK Logging out.\r\nプログラム終了\r\n");
}

}  // namespace

TEST(Pelkora02RealServer, MailboxWithAMessage)
{
    CheckRealMailbox(L"DOVECOT_POP3_FULL_USER", L"メッセージが届いています",
                     L"+OK 1 messages:\r\n1 30\r\n.\r\n");
}

TEST(Pelkora02RealServer, EmptyMailbox)
{
    CheckRealMailbox(L"DOVECOT_POP3_EMPTY_USER", L"メッセージはありません",
                     L"+OK 0 messages:\r\n.\r\n");
}

// The sound goes into a file (scripts/wine-desktop.sh): a successful check plays "test.wav", all
// of it, before it sends QUIT. The server keeps its reply to QUIT back, so that a program that
// played after QUIT would still be waiting for it when the test looks at what was played.
TEST(Pelkora02, PlaysTestWavBeforeQuit)
{
    std::wstring soundFile = SoundCaptureFile();
    ASSERT_NE(soundFile, L"") << "run by scripts/test.sh, which sends sounds into a file";
    DeleteFileW(soundFile.c_str());

    FakeServer server;
    server.Send(kGreeting).ReadLine().Send(kUserReply).ReadLine().Send(kPassReply).ReadLine();
    server.Send("+OK 0 messages\r\n.\r\n").ReadLine().Hold().Send(kQuitReply);
    server.Start();
    Checker c;
    const std::wstring wave = c.program().WorkDir() + L"\\test.wav";
    WriteWave(wave, 0.5);
    ASSERT_TRUE(c.Start(For(server)));
    ASSERT_TRUE(server.WaitForReceived(0, "QUIT\r\n", kSilentWait));
    std::string played = ReadFileBytes(soundFile);
    server.Release();

    std::string samples = ReadFileBytes(wave).substr(44);  // after the RIFF and format headers
    ASSERT_EQ(samples.size(), 22050u);
    EXPECT_NE(played.find(samples), std::string::npos)
        << "the samples of test.wav, in order, among the " << played.size() << " bytes played";
    EXPECT_TRUE(c.StatusBecomes(L"メッセージはありません"));
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
    EXPECT_TRUE(NoMessageBox(c.Pid(), 300ms)) << DescribeWindows(c.Pid());
}

}  // namespace pelkora02_test
