// The network programs at work against the local servers that the run starts: the POP3 server
// (scripts/services.d/dovecot.sh) for the two mail checkers and the NTP server
// (scripts/services.d/chrony.sh) for ruvaxel.
#include "harness.h"
#include "network/pelkora01_view.h"
#include "network/pelkora02_view.h"
#include "network/quillom_view.h"
#include "network/ruvaxel_view.h"
#include "fake_udp.h"
#include "gallery.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace gallery;
using namespace harness;

namespace {

// Long enough for any reply of the local server; dovecot answers a wrong password after a pause.
const Duration kServerWait = 40s;

// Both mail tests fail with this text when the settings they are given carry no port.
const char kNoMailServer[] = "the run starts no POP3 server (scripts/services.d/dovecot.sh)";

// Waits until `dialog` has closed.
bool Closed(HWND dialog)
{
    // A dialog that has closed is destroyed, so its handle stops naming a window. The wait is
    // needed because the OK that closes it is handled in the program's own time.
    return WaitFor([dialog] { return !IsWindow(dialog); });
}

}  // namespace

// The successful check has to come before the wrong password, because a failed check ends the
// program. One process goes through both, which also shows that the settings can be changed
// between two checks.
TEST(network, pelkora02)
{
    using namespace pelkora02_view;
    mail_view::Settings server = mail_view::RealServer(L"DOVECOT_POP3_FULL_USER");
    ASSERT_NE(server.port, L"") << kNoMailServer;

    Program program(L"pelkora02");
    // Every successful check plays "test.wav" from the working directory.
    WriteWave(program.WorkDir() + L"\\test.wav", 0.3);
    // The program's main window is itself a dialog, so it is found by its title.
    HWND main = WaitForDialog(program.Pid(), L"メールチェッカー");
    ASSERT_TRUE(main) << DescribeWindows(program.Pid());
    auto enabled = [main](int id) { return IsWindowEnabled(GetDlgItem(main, id)) != FALSE; };
    // Start stays disabled until the settings have been confirmed, and stop until a check is
    // running; the waits below rely on these states to know how far the program has got.
    ASSERT_FALSE(enabled(kStart));
    ASSERT_FALSE(enabled(kStop));
    MadeBy({"pelkora02.cpp: .pszDialog", "shell/shell.cpp: if (shellConfig.pszDialog != nullptr)",
            "pelkora02.rc: MAINDLG DIALOGEX",
            "pelkora02.cpp: CALLBACK MainDlgProc > case WM_INITDIALOG:"});
    ShotStill(L"At start nothing is set: only オプション and 終了 can be pressed", {main});

    PostCommand(main, kOption);
    HWND settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    mail_view::Fill(settings, server);
    // Declared at the level of the test, because it has to live from before the start until it is
    // saved, after the check.
    SoundRecording sound;  // from before スタート: the recording shows the silence before it
    MadeBy({"pelkora02.cpp: static void OpenSettings", "pelkora02.rc: MYDLG DIALOGEX"});
    ShotStill(
        L"オプション: the local POP3 server, a user, the password (hidden), the port and the "
        L"minutes between checks",
        {main, settings});
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));
    // The closing of the dialog does not yet prove that the main window has taken the settings;
    // the start button being enabled does.
    ASSERT_TRUE(WaitFor([&] { return enabled(kStart); }));

    // The check has ended once the server's farewell is in the log, or failed with a message.
    auto log = [&] {
        // Opened anew on each call, since the program writes to the log while the test waits. A
        // file that does not exist yet reads as an empty string, which counts as not ended.
        std::ifstream in((program.WorkDir() + L"\\mylog.log").c_str(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Used for the first check alone; the second one fails and is followed by its message boxes.
    auto ended = [&] { return log().find("+OK Logging out.") != std::string::npos; };
    sound.Mark(L"スタート");
    PostCommand(main, kStart);
    // A message box ends the wait too, so a failed check is reported at once and not after the
    // full 40 seconds. The result is left unused because the next line asks again which of the two
    // it was. The 0 ms makes the look for a box immediate, leaving the repeating to WaitFor.
    WaitFor([&] { return ended() || !NoMessageBox(program.Pid(), 0ms); }, kServerWait);
    ASSERT_TRUE(ended()) << "the check did not end; the log:\n"
                         << log() << "\nwindows:" << DescribeWindows(program.Pid());
    // The account used here must have mail waiting, or the status line would not read like this.
    ASSERT_EQ(ControlText(main, kStatus), L"メッセージが届いています");
    ASSERT_TRUE(enabled(kStop));
    ASSERT_FALSE(enabled(kStart));
    ASSERT_TRUE(HeardWaveStart(program.WorkDir() + L"\\test.wav")) << "the check played nothing";
    MadeBy({"pelkora02.cpp: static BOOL OnStart", "pelkora02.cpp: static BOOL HasArrival",
            "pelkora02.cpp: メッセージが届いています"});
    ShotStill(
        L"スタート checks at once: a message is waiting; only チェック中止 can be pressed now",
        {main});
    MadeBy({"pelkora02.cpp: PlaySoundA(\"test.wav\""});
    ASSERT_NO_FATAL_FAILURE(sound.Save(
        L"What the check played once it had read the listing, before it logged out: test.wav "
        L"(0.3 s of a 441 Hz tone)"));

    // A wrong password ends the program, after the check's own message.
    PostCommand(main, kStop);
    // The settings can be opened again only after the stop has taken effect, so the test waits for
    // that button before it presses it.
    ASSERT_TRUE(WaitFor([&] { return enabled(kOption); }));
    PostCommand(main, kOption);
    settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    // Just the password is replaced. The server, user and port are not filled in again, so
    // reaching the password error also shows that the dialog kept the earlier values.
    ASSERT_TRUE(SetText(GetDlgItem(settings, mail_view::kPassword), L"wrong"));
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));
    ASSERT_TRUE(WaitFor([&] { return enabled(kStart); }));
    PostCommand(main, kStart);
    MadeBy({"pelkora02.cpp: static int RunSession > if (!IsPositive(szReply))",
            "network/pop3/pop3.cpp: int FailCheck"});
    // The longer wait covers the pause the server makes before it answers a wrong password.
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(
        L"A wrong password: the login is refused; the status line keeps the last result",
        main, L"Error", L"パスワードが不正です", IDOK, NULL, kServerWait));
    MadeBy({"pelkora02.cpp: static BOOL CheckOrEnd"});
    // Two boxes come one after the other: the first gives the reason, this one announces the end.
    // The second appears only once the first has been answered, and the exit code is still 0.
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"A failed check ends the program", main,
                                           L"Error", L"異常が発生したので終了します"));
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, pelkora01)
{
    using namespace pelkora01_view;
    mail_view::Settings server = mail_view::RealServer(L"DOVECOT_POP3_FULL_USER");
    // Checked before the program starts, so that a run without the server fails with its reason
    // and not with a connection error in a box.
    ASSERT_NE(server.port, L"") << kNoMailServer;

    Program program(L"pelkora01");
    HWND main = program.MainWindow(L"pelkora01");
    ASSERT_TRUE(main);
    PostCommand(main, kSettings);
    HWND settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    // The check further down uses these values, so the dialog has to be confirmed and gone before
    // the check command is sent.
    mail_view::Fill(settings, server);
    MadeBy({"pelkora01.cpp: case IDM_SETTINGS:", "pelkora01.rc: MYDLG DIALOGEX",
            "pelkora01.cpp: case WM_INITDIALOG:"});
    ShotStill(L"設定(&S)...: the local POP3 server, a user, the password (hidden) and the port",
              {main, settings});
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));

    // メールチェック(&C)... shows each step of one login and logout in a box of its own.
    struct Step {
        // Title and text are compared exactly, the server's closing \r\n included. A server with
        // another greeting or other reply texts fails here, even if the program behaves correctly.
        const wchar_t* title;
        const wchar_t* text;
        const wchar_t* caption;  // NULL: answered without a picture
        std::vector<std::string> madeBy;
    } steps[] = {
        {L"connect関数成功", L"+OK Dovecot (Debian) ready.\r\n",
         L"メールチェック(&C)...: connected, the box shows the server's greeting",
         {"pelkora01.cpp: case IDM_CHECK:", "network/pop3/pop3.cpp: int OpenMailbox",
          "pelkora01.cpp: \"connect関数成功\""}},
        {L"ユーザーID成功", L"+OK\r\n", NULL, {}},
        {L"パスワード成功", L"+OK Logged in.\r\n",
         L"Logged in: the server's reply to the password, which itself is never shown",
         {"pelkora01.cpp: \"PASS %s", "pelkora01.cpp: \"パスワード成功\""}},
        {L"OK", L"これから接続を切ります", NULL, {}},
        {L"QUIT送信後", L"+OK Logging out.\r\n", L"The last of the five boxes: the reply to QUIT",
         {"network/pop3/pop3.cpp: void SendQuit", "pelkora01.cpp: \"QUIT送信後\""}},
    };
    // A single command leads to all the boxes. Each one holds the login up until it is answered,
    // so the table has to keep the order of the session: greeting, user, password, notice, reply
    // to QUIT.
    PostCommand(main, kCheck);
    for (const Step& step : steps) {
        // The sources are named just before the picture they belong to. A step without a caption
        // has none to name, and its list is empty.
        if (step.caption != NULL) {
            MadeBy(step.madeBy);
            ASSERT_NO_FATAL_FAILURE(ShotMessageBoxOnOwner(step.caption, main, step.title,
                                                          step.text, IDOK, kServerWait));
            continue;
        }
        // A step without a picture still has its title and text checked, then gets the same OK.
        // Skipping the answer would leave the box open and the next step would find this one. The
        // long wait is there because most boxes follow a reply from the server.
        MessageBoxInfo box = WaitForMessageBox(program.Pid(), kServerWait);
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
        ASSERT_EQ(box.title, step.title);
        ASSERT_EQ(box.text, step.text);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    }

    PostCommand(main, kExit);
    MadeBy({"pelkora01.cpp: case IDM_EXIT:", "pelkora01.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBoxOnOwner(L"終了(&X)... asks before the program ends",
                                                  main, L"確認", kCloseQuestion, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, ruvaxel)
{
    using namespace ruvaxel_view;
    const char* ntpPort = getenv("NTP_SERVER_PORT");
    // This must come before the port is used: strlen further down needs a string, and getenv gives
    // NULL when the variable is not set.
    ASSERT_TRUE(ntpPort) << "the run starts no NTP server (scripts/services.d/chrony.sh)";

    Program program(L"ruvaxel");
    HWND dialog = WaitForDialog(program.Pid(), L"ミルテア時刻合わせ");
    ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
    // The label holds the resource's placeholder until the program first writes the time, so any
    // other text means that the clock is running.
    ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, kClock) != L"スタティック"; }));
    ASSERT_EQ(ControlText(dialog, kServerPort), L"123");
    MadeBy({"ruvaxel.rc: MYDLG DIALOGEX", "ruvaxel.cpp: case WM_INITDIALOG:",
            "ruvaxel.cpp: case WM_TIMER:", "ruvaxel.cpp: static void ShowLocalTime"});
    ShotStill(L"At start: the computer's time, refreshed five times a second; server port 123",
              {dialog});

    ASSERT_TRUE(SetText(GetDlgItem(dialog, kServer), L"127.0.0.1"));
    // Builds the wide text from the range of chars, widening each one; this is enough for the
    // digits of a port.
    ASSERT_TRUE(SetText(GetDlgItem(dialog, kServerPort),
                        std::wstring(ntpPort, ntpPort + strlen(ntpPort))));
    // Pressed while the receiving port is still empty, which is what the program refuses. Filling
    // that field earlier would start a real request here.
    PostCommand(dialog, IDOK);
    MadeBy({"ruvaxel.cpp: static void OnSyncCommand"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(
        L"時刻を合わせる without a port to receive the reply on is refused", dialog,
        L"Error", L"サーバまたはポート番号が指定されていません"));

    // The port is chosen at run time, so that the reply does not depend on a fixed number being
    // free on the machine.
    ASSERT_TRUE(SetText(GetDlgItem(dialog, kLocalPort), std::to_wstring(FreeUdpPort())));
    MadeBy({"ruvaxel.rc: MYDLG DIALOGEX"});
    ShotStill(L"The local NTP server, its port and a free port to receive its reply on", {dialog});

    // Wine sets its clock only to a time within half a second of its own: pressed just after a
    // second began, the server's whole second is that close, unless a busy machine held the
    // press back; then the clock is left alone, silently, and the press is made again.
    MessageBoxInfo box;
    // At most three presses, ending with the first that brings a box. For example, a press 0.1 s
    // into a second gets a whole second 0.1 s behind the clock, which is accepted; one at 0.7 s
    // gets a time 0.7 s behind, which is not.
    for (int attempt = 0; attempt < 3 && box.hwnd == NULL; ++attempt) {
        NtpSecondJustBegun();
        PostCommand(dialog, IDOK);
        box = WaitForMessageBox(program.Pid(), 2s);
        // The dialog has to be answering messages again before another press, so that a new
        // attempt does not pile up on the last one.
        ASSERT_TRUE(Barrier(dialog));
    }
    // Judged after the loop, because a press without a box is allowed as long as a later one
    // succeeds.
    ASSERT_TRUE(box.hwnd) << "the clock was never set";
    ASSERT_EQ(box.text, L"システム時間をサーバ時間に合わせました");
    MadeBy({"ruvaxel.cpp: static int ExchangeAndSetClock", "ruvaxel.cpp: static DWORD ReceiveReply",
            "ntp_time.cpp: void NtpSecondsToSystemTime"});
    ShotStill(L"時刻を合わせる: one request, one reply, and the clock set to the server's time",
              {dialog, box.hwnd});
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));

    // 終了 ends it at once, without a question.
    PostCommand(dialog, IDCANCEL);
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, quillom)
{
    using namespace quillom_view;
    Program program(L"quillom");
    HWND main = program.MainWindow(L"quillom");
    ASSERT_TRUE(main);

    // Asks WSAStartup for the version major.minor through the dialog; the dialog is gone then.
    auto request = [&](const wchar_t* major, const wchar_t* minor, const wchar_t* caption) {
        PostCommand(main, kStartup);
        HWND dialog = WaitForDialog(program.Pid(), L"WSAStartup");
        // An ASSERT in a lambda returns from the lambda alone, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
        ASSERT_TRUE(SetText(GetDlgItem(dialog, kMajor), major));
        ASSERT_TRUE(SetText(GetDlgItem(dialog, kMinor), minor));
        // NULL means that the dialog is filled in and confirmed without a picture.
        if (caption != NULL) {
            MadeBy({"quillom.cpp: case IDM_STARTUP:", "quillom.rc: MYSTARTUP DIALOGEX",
                    "quillom.cpp: static INT_PTR CALLBACK StartupDlgProc"});
            ShotStill(caption, {main, dialog});
        }
        PostCommand(dialog, IDOK);
        // The dialog closes whether or not the version is accepted; the outcome shows afterwards,
        // in the main window or in a message box.
        ASSERT_TRUE(Closed(dialog));
    };
    ASSERT_NO_FATAL_FAILURE(request(L"1", L"1", L"WSAStartup...: asking for Winsock 1.1"));

    // The report: ink in each of the six lines, 20 pixels apart from y = 20.
    auto sixLines = [](const Pixels& p) {
        // Line i is looked for in a band 14 pixels high: y 20 to 34 for the first, 120 to 134 for
        // the sixth. One blank band is enough to say no, so a half-painted report does not pass.
        for (int i = 0; i < 6; ++i)
            if (p.CountNot({10, 20 + 20 * i, p.Width(), 34 + 20 * i}, RGB(255, 255, 255)) == 0)
                return false;
        return true;
    };
    // The report is painted some time after the dialog has closed, so the window is captured until
    // all the lines are there. The same test on the returned picture then decides.
    ASSERT_TRUE(sixLines(CaptureClientUntil(main, sixLines))) << "no report of six lines";
    MadeBy({"quillom.cpp: static int InspectWinsock",
            "winsock_report.cpp: void WriteReportLines", "quillom.cpp: static void OnPaint"});
    ShotStill(L"What WSAStartup reported for 1.1, line by line", {main});

    // Version 0.0 comes second because the window then already holds a report, which the refusal
    // has to leave standing.
    ASSERT_NO_FATAL_FAILURE(request(L"0", L"0", NULL));
    MadeBy({"quillom.cpp: if (WSAStartup("});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"Version 0.0 is refused; the last report stays",
                                           main, L"ミルテアWindowsプログラミング",
                                           L"WSAStartup関数失敗"));

    PostCommand(main, kExit);
    MadeBy({"quillom.cpp: case IDM_EXIT:", "quillom.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"終了(&X)... asks before the program ends",
                                           main, L"確認", kCloseQuestion, IDYES));
    // The refused request must not show in the exit code: it is 0 after a normal close.
    ASSERT_EQ(program.WaitExit(), 0u);
}
