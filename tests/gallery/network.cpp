// The network programs at work against the local servers that the run starts: the POP3 server
// (scripts/services.d/dovecot.sh) for the two mail checkers and the NTP server
// (scripts/services.d/chrony.sh) for ruvaxel.
#include "harness.h"
#include "../network/mail_settings.h"
#include "../network/ntp_clock.h"
#include "controls.h"
#include "fake_udp.h"
#include "gallery.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace gallery;
using namespace harness;

namespace {

// Long enough for any reply of the local server; dovecot answers a wrong password after a pause.
const Duration kServerWait = 40s;

const char kNoMailServer[] = "the run starts no POP3 server (scripts/services.d/dovecot.sh)";

// Waits until `dialog` has closed.
bool Closed(HWND dialog)
{
    return WaitFor([dialog] { return !IsWindow(dialog); });
}

}  // namespace

TEST(network, pelkora02)
{
    const int IDC_START = 1005, IDC_OPTION = 1006, IDC_PASSWORD = 1003, IDC_STATUS = 1010,
              IDC_STOP = 1011;
    mail::Settings server = mail::RealServer(L"DOVECOT_POP3_FULL_USER");
    ASSERT_NE(server.port, L"") << kNoMailServer;

    Program program(L"pelkora02");
    // Every successful check plays "test.wav" from the working directory.
    WriteWave(program.WorkDir() + L"\\test.wav", 0.3);
    HWND main = WaitForDialog(program.Pid(), L"メールチェッカー");
    ASSERT_TRUE(main) << DescribeWindows(program.Pid());
    auto enabled = [main](int id) { return IsWindowEnabled(GetDlgItem(main, id)) != FALSE; };
    ASSERT_FALSE(enabled(IDC_START));
    ASSERT_FALSE(enabled(IDC_STOP));
    ShotStill(L"At start nothing is set: only オプション and 終了 can be pressed", {main});

    PostCommand(main, IDC_OPTION);
    HWND settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    mail::Fill(settings, server);
    SoundRecording sound;  // from before スタート: the recording shows the silence before it
    ShotStill(
        L"オプション: the local POP3 server, a user, the password (hidden), the port and the "
        L"minutes between checks",
        {main, settings});
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));
    ASSERT_TRUE(WaitFor([&] { return enabled(IDC_START); }));

    // The check has ended once the server's farewell is in the log, or failed with a message.
    auto log = [&] {
        std::ifstream in((program.WorkDir() + L"\\mylog.log").c_str(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto ended = [&] { return log().find("+OK Logging out.") != std::string::npos; };
    sound.Mark(L"スタート");
    PostCommand(main, IDC_START);
    WaitFor([&] { return ended() || !NoMessageBox(program.Pid(), 0ms); }, kServerWait);
    ASSERT_TRUE(ended()) << "the check did not end; the log:\n"
                         << log() << "\nwindows:" << DescribeWindows(program.Pid());
    ASSERT_EQ(ControlText(main, IDC_STATUS), L"メッセージが届いています");
    ASSERT_TRUE(enabled(IDC_STOP));
    ASSERT_FALSE(enabled(IDC_START));
    ASSERT_TRUE(HeardWaveStart(program.WorkDir() + L"\\test.wav")) << "the check played nothing";
    ShotStill(
        L"スタート checks at once: a message is waiting; only チェック中止 can be pressed now",
        {main});
    ASSERT_NO_FATAL_FAILURE(sound.Save(
        L"What the check played once it had read the listing, before it logged out: test.wav "
        L"(0.3 s of a 441 Hz tone)"));

    // A wrong password ends the program, after the check's own message.
    PostCommand(main, IDC_STOP);
    ASSERT_TRUE(WaitFor([&] { return enabled(IDC_OPTION); }));
    PostCommand(main, IDC_OPTION);
    settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    ASSERT_TRUE(SetText(GetDlgItem(settings, IDC_PASSWORD), L"wrong"));
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));
    ASSERT_TRUE(WaitFor([&] { return enabled(IDC_START); }));
    PostCommand(main, IDC_START);
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(
        L"A wrong password: the login is refused; the status line keeps the last result",
        main, L"Error", L"パスワードが不正です", IDOK, NULL, kServerWait));
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"A failed check ends the program", main,
                                           L"Error", L"異常が発生したので終了します"));
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, pelkora01)
{
    const int IDM_EXIT = 102, IDM_CHECK = 103, IDM_SETTINGS = 105;
    mail::Settings server = mail::RealServer(L"DOVECOT_POP3_FULL_USER");
    ASSERT_NE(server.port, L"") << kNoMailServer;

    Program program(L"pelkora01");
    HWND main = program.MainWindow(L"pelkora01");
    ASSERT_TRUE(main);
    PostCommand(main, IDM_SETTINGS);
    HWND settings = WaitForDialog(program.Pid(), L"設定");
    ASSERT_TRUE(settings) << DescribeWindows(program.Pid());
    mail::Fill(settings, server);
    ShotStill(L"設定(&S)...: the local POP3 server, a user, the password (hidden) and the port",
              {main, settings});
    PostCommand(settings, IDOK);
    ASSERT_TRUE(Closed(settings));

    // メールチェック(&C)... shows each step of one login and logout in a box of its own.
    struct Step {
        const wchar_t* title;
        const wchar_t* text;
        const wchar_t* caption;  // NULL: answered without a picture
    } steps[] = {
        {L"connect関数成功", L"+OK Dovecot (Debian) ready.\r\n",
         L"メールチェック(&C)...: connected, the box shows the server's greeting"},
        {L"ユーザーID成功", L"+OK\r\n", NULL},
        {L"パスワード成功", L"+OK Logged in.\r\n",
         L"Logged in: the server's reply to the password, which itself is never shown"},
        {L"OK", L"これから接続を切ります", NULL},
        {L"QUIT送信後", L"+OK Logging out.\r\n", L"The last of the five boxes: the reply to QUIT"},
    };
    PostCommand(main, IDM_CHECK);
    for (const Step& step : steps) {
        if (step.caption != NULL) {
            ASSERT_NO_FATAL_FAILURE(ShotMessageBoxOnOwner(step.caption, main, step.title,
                                                          step.text, IDOK, kServerWait));
            continue;
        }
        MessageBoxInfo box = WaitForMessageBox(program.Pid(), kServerWait);
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
        ASSERT_EQ(box.title, step.title);
        ASSERT_EQ(box.text, step.text);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    }

    PostCommand(main, IDM_EXIT);
    ASSERT_NO_FATAL_FAILURE(ShotMessageBoxOnOwner(L"終了(&X)... asks before the program ends",
                                                  main, L"確認", kCloseQuestion, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, ruvaxel)
{
    const int IDC_SERVER = 1001, IDC_SERVERPORT = 1002, IDC_LOCALPORT = 1003, IDC_CLOCK = 1004;
    const char* ntpPort = getenv("NTP_SERVER_PORT");
    ASSERT_TRUE(ntpPort) << "the run starts no NTP server (scripts/services.d/chrony.sh)";

    Program program(L"ruvaxel");
    HWND dialog = WaitForDialog(program.Pid(), L"ミルテア時刻合わせ");
    ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
    ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_CLOCK) != L"スタティック"; }));
    ASSERT_EQ(ControlText(dialog, IDC_SERVERPORT), L"123");
    ShotStill(L"At start: the computer's time, refreshed five times a second; server port 123",
              {dialog});

    ASSERT_TRUE(SetText(GetDlgItem(dialog, IDC_SERVER), L"127.0.0.1"));
    ASSERT_TRUE(SetText(GetDlgItem(dialog, IDC_SERVERPORT),
                        std::wstring(ntpPort, ntpPort + strlen(ntpPort))));
    PostCommand(dialog, IDOK);
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(
        L"時刻を合わせる without a port to receive the reply on is refused", dialog,
        L"Error", L"サーバまたはポート番号が指定されていません"));

    ASSERT_TRUE(SetText(GetDlgItem(dialog, IDC_LOCALPORT), std::to_wstring(FreeUdpPort())));
    ShotStill(L"The local NTP server, its port and a free port to receive its reply on", {dialog});

    // Wine sets its clock only to a time within half a second of its own: pressed just after a
    // second began, the server's whole second is that close, unless a busy machine held the
    // press back; then the clock is left alone, silently, and the press is made again.
    MessageBoxInfo box;
    for (int attempt = 0; attempt < 3 && box.hwnd == NULL; ++attempt) {
        NtpSecondJustBegun();
        PostCommand(dialog, IDOK);
        box = WaitForMessageBox(program.Pid(), 2s);
        ASSERT_TRUE(Barrier(dialog));
    }
    ASSERT_TRUE(box.hwnd) << "the clock was never set";
    ASSERT_EQ(box.text, L"システム時間をサーバ時間に合わせました");
    ShotStill(L"時刻を合わせる: one request, one reply, and the clock set to the server's time",
              {dialog, box.hwnd});
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));

    // 終了 ends it at once, without a question.
    PostCommand(dialog, IDCANCEL);
    ASSERT_EQ(program.WaitExit(), 0u);
}

TEST(network, quillom)
{
    const int IDM_EXIT = 102, IDM_STARTUP = 103, IDC_MAJOR = 1001, IDC_MINOR = 1002;
    Program program(L"quillom");
    HWND main = program.MainWindow(L"quillom");
    ASSERT_TRUE(main);

    // Asks WSAStartup for the version major.minor through the dialog; the dialog is gone then.
    auto request = [&](const wchar_t* major, const wchar_t* minor, const wchar_t* caption) {
        PostCommand(main, IDM_STARTUP);
        HWND dialog = WaitForDialog(program.Pid(), L"WSAStartup");
        ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
        ASSERT_TRUE(SetText(GetDlgItem(dialog, IDC_MAJOR), major));
        ASSERT_TRUE(SetText(GetDlgItem(dialog, IDC_MINOR), minor));
        if (caption != NULL)
            ShotStill(caption, {main, dialog});
        PostCommand(dialog, IDOK);
        ASSERT_TRUE(Closed(dialog));
    };
    ASSERT_NO_FATAL_FAILURE(request(L"1", L"1", L"WSAStartup...: asking for Winsock 1.1"));

    // The report: ink in each of the six lines, 20 pixels apart from y = 20.
    auto sixLines = [](const Pixels& p) {
        for (int i = 0; i < 6; ++i)
            if (p.CountNot({10, 20 + 20 * i, p.Width(), 34 + 20 * i}, RGB(255, 255, 255)) == 0)
                return false;
        return true;
    };
    ASSERT_TRUE(sixLines(CaptureClientUntil(main, sixLines))) << "no report of six lines";
    ShotStill(L"What WSAStartup reported for 1.1, line by line", {main});

    ASSERT_NO_FATAL_FAILURE(request(L"0", L"0", NULL));
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"Version 0.0 is refused; the last report stays",
                                           main, L"ミルテアWindowsプログラミング",
                                           L"WSAStartup関数失敗"));

    PostCommand(main, IDM_EXIT);
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"終了(&X)... asks before the program ends",
                                           main, L"確認", kCloseQuestion, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);
}
