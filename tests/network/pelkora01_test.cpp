// pelkora01 logs in to a POP3 mailbox once per "メールチェック" and shows each step in a message
// box; a failure shows its message and the program goes on. The server is scripted by the test.
#include "fake_server.h"
#include "harness.h"
#include "network/pelkora01_view.h"

#include <gtest/gtest.h>

namespace pelkora01_test {

using namespace harness;
using namespace mail_view;
using namespace pelkora01_view;

namespace {

const Duration kSilentWait = 40s;  // the program's time limit for a reply, 30 s, and a margin

// Message boxes as (title, text).
using Boxes = std::vector<std::pair<std::wstring, std::wstring>>;

// The five boxes of a check that logs in and out, showing the server's replies.
Boxes Steps(const wchar_t* greeting, const wchar_t* userReply, const wchar_t* passReply,
            const wchar_t* quitReply)
{
    return {{L"connect関数成功", greeting},
            {L"ユーザーID成功", userReply},
            {L"パスワード成功", passReply},
            {L"OK", L"これから接続を切ります"},
            {L"QUIT送信後", quitReply}};
}

class Checker {
public:
    Checker() : program_(L"pelkora01") { main_ = program_.MainWindow(L"pelkora01"); }

    Program& program() { return program_; }
    HWND Main() const { return main_; }
    DWORD Pid() const { return program_.Pid(); }

    HWND OpenSettings()
    {
        PostCommand(main_, kSettings);
        return WaitForDialog(Pid(), L"設定");
    }

    bool Configure(const std::wstring& server, const std::wstring& port,
                   const std::wstring& user = L"bob", const std::wstring& password = L"pa55")
    {
        HWND dialog = OpenSettings();
        if (dialog == NULL)
            return false;
        Settings s;
        s.server = server;
        s.port = port;
        s.user = user;
        s.password = password;
        Fill(dialog, s);
        PostCommand(dialog, IDOK);
        return WaitFor([&] { return !IsWindow(dialog); });
    }

    // Reads the next message box, checks that the main window owns it and that it has only
    // "OK", then answers it.
    MessageBoxInfo Answer(Duration timeout = kWait)
    {
        MessageBoxInfo box = WaitForMessageBox(Pid(), timeout);
        EXPECT_TRUE(box.hwnd) << DescribeWindows(Pid());
        if (!box.hwnd)
            return box;
        EXPECT_EQ(box.owner, main_);
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        return box;
    }

    // Answers the next `count` boxes, which have no icon; what they showed.
    Boxes AnswerBoxes(int count)
    {
        Boxes shown;
        for (int i = 0; i < count; ++i) {
            MessageBoxInfo box = Answer();
            if (!box.hwnd)
                break;
            EXPECT_EQ(box.icon, BoxIcon::None);
            shown.push_back({box.title, box.text});
        }
        return shown;
    }

    // The program goes on: no further box, and its window answers.
    void ExpectGoesOn()
    {
        EXPECT_TRUE(NoMessageBox(Pid(), 300ms)) << DescribeWindows(Pid());
        EXPECT_TRUE(program_.IsRunning());
        EXPECT_TRUE(Barrier(main_));
        EXPECT_TRUE(IsWindowEnabled(main_));
    }

private:
    Program program_;
    HWND main_ = NULL;
};

}  // namespace

TEST(Pelkora01, MenuResource)
{
    ExpectMenu(ReadMenu(ProgramPath(L"pelkora01"), L"MYMENU"),
               {{L"ファイル(&F)",
                 MF_POPUP,
                 0,
                 {{L"メールチェック(&C)...", 0, kCheck, {}},
                  {L"", 0, 0, {}},  // a separator
                  {L"終了(&X)...", 0, kExit, {}}}},
                {L"オプション(&O)", MF_POPUP, 0, {{L"設定(&S)...", 0, kSettings, {}}}}});
}

TEST(Pelkora01, SuccessfulRunShowsFiveBoxesAndNeverThePassword)
{
    FakeServer server;
    server.Send("+OK hello\r\n").ReadLine().Send("+OK user\r\n").ReadLine();
    server.Send("+OK in\r\n").ReadLine().Send("+OK bye\r\n");
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Configure(L"127.0.0.1", std::to_wstring(server.Port())));
    // Each run is a connection of its own.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PostCommand(c.Main(), kCheck);
        EXPECT_EQ(c.AnswerBoxes(5),
                  Steps(L"+OK hello\r\n", L"+OK user\r\n", L"+OK in\r\n", L"+OK bye\r\n"));
        ASSERT_TRUE(server.WaitForConnections(run + 1, kWait));
        ASSERT_TRUE(WaitFor([&] { return server.ClientClosed(run); }));
        EXPECT_EQ(server.Received(run), "USER bob\r\nPASS pa55\r\nQUIT\r\n");
        c.ExpectGoesOn();
    }
}

// The boxes shown before a failure, the failure's own box, and what the server saw.
struct FailureCase {
    const char* name;
    std::function<void(FakeServer&)> script;
    Boxes before;
    const wchar_t* text;
    BoxIcon icon;
    std::string received;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pelkora01Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Pelkora01Failure, ShowsItsMessageAndGoesOn)
{
    const FailureCase& fc = GetParam();
    FakeServer server;
    fc.script(server);
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Configure(L"127.0.0.1", std::to_wstring(server.Port())));
    PostCommand(c.Main(), kCheck);
    EXPECT_EQ(c.AnswerBoxes((int)fc.before.size()), fc.before);
    MessageBoxInfo box = c.Answer(kSilentWait);
    EXPECT_EQ(box.title, L"Error");
    EXPECT_EQ(box.text, fc.text);
    EXPECT_EQ(box.icon, fc.icon);
    c.ExpectGoesOn();
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
    EXPECT_EQ(server.Received(0), fc.received);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pelkora01Failure,
    testing::Values(
        FailureCase{"NegativeGreeting", [](FakeServer& s) { s.Send("-ERR go away\r\n").Silence(); },
                    {}, L"エラーが発生しました", BoxIcon::None, ""},
        FailureCase{"SilentGreeting", [](FakeServer& s) { s.Silence(); }, {},
                    L"エラーが発生しました", BoxIcon::None, ""},
        // A negative reply to USER is shown as it came; PASS is then refused.
        FailureCase{"UserAndPasswordRefused",
                    [](FakeServer& s) {
                        s.Send("+OK hi\r\n").ReadLine().Send("-ERR who?\r\n").ReadLine();
                        s.Send("-ERR no\r\n").Silence();
                    },
                    {{L"connect関数成功", L"+OK hi\r\n"}, {L"ユーザーID成功", L"-ERR who?\r\n"}},
                    L"パスワードが不正です", BoxIcon::None, "USER bob\r\nPASS pa55\r\n"},
        // A reply that never comes is no refused password.
        FailureCase{"SilentAfterPass",
                    [](FakeServer& s) {
                        s.Send("+OK hi\r\n").ReadLine().Send("+OK\r\n").Silence();
                    },
                    {{L"connect関数成功", L"+OK hi\r\n"}, {L"ユーザーID成功", L"+OK\r\n"}},
                    L"エラーが発生しました", BoxIcon::None, "USER bob\r\nPASS pa55\r\n"},
        // The server closes after the greeting: the replies are empty.
        FailureCase{"ClosedAfterTheGreeting",
                    [](FakeServer& s) { s.Send("+OK hi\r\n").Close(); },
                    {{L"connect関数成功", L"+OK hi\r\n"}, {L"ユーザーID成功", L""}},
                    L"パスワードが不正です", BoxIcon::None, "USER bob\r\nPASS pa55\r\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Nothing follows QUIT that a late reply could be taken for: a server that stays silent after
// it ends the session, once the time limit of a reply has passed, as one that closes does. The
// "QUIT送信後" box shows the empty reply, the connection is closed, and no error follows.
TEST(Pelkora01, SilenceAfterQuitShowsAnEmptyReply)
{
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent after QUIT" : "closed after QUIT");
        FakeServer server;
        server.Send("+OK hi\r\n").ReadLine().Send("+OK\r\n").ReadLine();
        server.Send("+OK in\r\n").ReadLine();
        if (silent)
            server.Silence();
        else
            server.Close();
        server.Start();

        Checker c;
        ASSERT_TRUE(c.Configure(L"127.0.0.1", std::to_wstring(server.Port())));
        PostCommand(c.Main(), kCheck);
        const Boxes steps = Steps(L"+OK hi\r\n", L"+OK\r\n", L"+OK in\r\n", L"");
        EXPECT_EQ(c.AnswerBoxes(4), Boxes(steps.begin(), steps.begin() + 4));
        MessageBoxInfo box = c.Answer(kSilentWait);
        EXPECT_EQ(std::make_pair(box.title, box.text), steps[4]);
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
        EXPECT_EQ(server.Received(0), "USER bob\r\nPASS pa55\r\nQUIT\r\n");
        c.ExpectGoesOn();
    }
}

// Real servers take their time, after PASS above all: a reply within the time limit is waited
// for and shown as the reply to its own command.
TEST(Pelkora01, LateReplyToPassIsWaitedFor)
{
    FakeServer server;
    server.Send("+OK hello\r\n").ReadLine().Send("+OK user\r\n").ReadLine();
    server.Pause(6s).Send("+OK in\r\n").ReadLine().Send("+OK bye\r\n");
    server.Start();

    Checker c;
    ASSERT_TRUE(c.Configure(L"127.0.0.1", std::to_wstring(server.Port())));
    PostCommand(c.Main(), kCheck);
    EXPECT_EQ(c.AnswerBoxes(2), (Boxes{{L"connect関数成功", L"+OK hello\r\n"},
                                       {L"ユーザーID成功", L"+OK user\r\n"}}));
    MessageBoxInfo box = c.Answer(6s + kWait);
    EXPECT_EQ(box.title, L"パスワード成功");
    EXPECT_EQ(box.text, L"+OK in\r\n");
    EXPECT_EQ(c.AnswerBoxes(2), (Boxes{{L"OK", L"これから接続を切ります"},
                                       {L"QUIT送信後", L"+OK bye\r\n"}}));
    EXPECT_TRUE(WaitFor([&] { return server.ClientClosed(0); }));
    EXPECT_EQ(server.Received(0), "USER bob\r\nPASS pa55\r\nQUIT\r\n");
    c.ExpectGoesOn();
}

TEST(Pelkora01, NoConnectionAndUnknownHostShowTheirMessagesAndGoOn)
{
    WORD closedPort;
    {
        FakeServer gone;
        closedPort = gone.Port();
    }
    Checker c;
    ASSERT_TRUE(c.Main());
    struct {
        std::wstring server;
        std::wstring port;
        const wchar_t* text;
    } cases[] = {{L"127.0.0.1", std::to_wstring(closedPort), L"ソケットに接続できませんでした"},
                 {L"127.0.0.1", L"", L"ソケットに接続できませんでした"},  // port 0
                 {L"no..such..host", L"110", L"ホスト情報取得失敗しました"}};
    // The user corrects the settings and tries again, in the same run.
    for (const auto& cs : cases) {
        ASSERT_TRUE(c.Configure(cs.server, cs.port));
        PostCommand(c.Main(), kCheck);
        MessageBoxInfo box = c.Answer();
        EXPECT_EQ(box.title, L"Error");
        EXPECT_EQ(box.text, cs.text);
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        c.ExpectGoesOn();
    }
}

TEST(Pelkora01, SettingsTakeAnyTextAndCancelTakesNothing)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    HWND dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, kServer), L"");
    EXPECT_EQ(ControlText(dialog, kPort), L"110");
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));

    ASSERT_TRUE(c.Configure(L"pop.example", L"70000", L"", L"pw"));
    dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, kServer), L"pop.example");
    EXPECT_EQ(ControlText(dialog, kUser), L"");
    EXPECT_EQ(ControlText(dialog, kPassword), L"pw");
    EXPECT_EQ(ControlText(dialog, kPort), L"4464");
    // Changes closed with the close box are dropped.
    SetText(GetDlgItem(dialog, kServer), L"other");
    RequestClose(dialog);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    dialog = c.OpenSettings();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, kServer), L"pop.example");
    PostCommand(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
}

// "終了(&X)..." asks the shell's close question of its own; No keeps the program.
TEST(Pelkora01, ExitAsksAndEndsWithZero)
{
    Checker c;
    ASSERT_TRUE(c.Main());
    for (int answer : {IDNO, IDYES}) {
        PostCommand(c.Main(), kExit);
        MessageBoxInfo box = WaitForCloseQuestion(c.Pid(), c.Main(), L"確認");
        ASSERT_TRUE(box.hwnd) << DescribeWindows(c.Pid());
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, answer));
        if (answer == IDNO) {
            EXPECT_TRUE(Barrier(c.Main()));
            EXPECT_TRUE(c.program().IsRunning());
        }
    }
    EXPECT_EQ(c.program().WaitExit(), 0u);
}

// Against the real POP3 server that the test command starts (scripts/services.d/dovecot.sh).
TEST(Pelkora01RealServer, FullExchange)
{
    Settings s = RealServer(L"DOVECOT_POP3_FULL_USER");
    ASSERT_NE(s.port, L"") << "run by scripts/test.sh, which starts dovecot";
    Checker c;
    ASSERT_TRUE(c.Configure(s.server, s.port, s.user, s.password));
    PostCommand(c.Main(), kCheck);
    EXPECT_EQ(c.AnswerBoxes(5), Steps(L"+OK Dovecot (Debian) ready.\r\n", L"+OK\r\n",
                                      L"+OK Logged in.\r\n", L"+OK Logging out.\r\n"));
    c.ExpectGoesOn();
}

}  // namespace pelkora01_test
