// bodrel01 plays a CD through the media control interface. Without a drive (the plain prefix) it
// shows why the device did not open; with fakecd.dll registered for "cdaudio" the test decides
// what the drive answers (fakecd.txt) and reads the commands it received (fakecd.log).
#include "harness.h"
#include "media/bodrel01_view.h"
#include "probe_checks.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <memory>
#include <sstream>

namespace bodrel01_test {

using namespace bodrel01_view;
using namespace harness;

namespace {

std::wstring MciText(MCIERROR code)
{
    WCHAR text[1024] = L"";
    mciGetErrorStringW(code, text, 1024);
    return text;
}

// The code with which opening "cdaudio" fails in this prefix, 0 if it opens.
MCIERROR OpenCdAudioError()
{
    MCI_OPEN_PARMSW open = {};
    open.lpstrDeviceType = L"cdaudio";
    MCIERROR err = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT, (DWORD_PTR)&open);
    if (err == 0)
        mciSendCommandW(open.wDeviceID, MCI_CLOSE, 0, 0);
    return err;
}

void ExpectErrorBox(const MessageBoxInfo& box, const std::wstring& text, HWND owner)
{
    EXPECT_EQ(box.title, L"エラー");
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, owner);
}

// Answers the close question, titled "終了確認" and without an icon, with `answer`.
void AnswerClose(Program& program, HWND hwnd, int answer)
{
    AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", answer, BoxIcon::None);
}

}  // namespace

TEST(Bodrel01, WithoutADriveShowsTheErrorAndKeepsAWindowWithoutButtons)
{
    MCIERROR expected = OpenCdAudioError();
    ASSERT_NE(expected, 0u) << "this prefix opens cdaudio: there must be no drive";
    ASSERT_FALSE(MciText(expected).empty());

    Probe probe({"mciSendCommandW"});
    Program program(L"bodrel01", {.probe = &probe});
    ASSERT_TRUE(probe.Attached());
    // The error comes while the window is being created, before it is shown.
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    ExpectErrorBox(box, MciText(expected), box.owner);
    ASSERT_TRUE(box.owner);
    EXPECT_EQ(ClassName(box.owner), L"bodrel01");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));

    HWND hwnd = program.MainWindow(L"bodrel01");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(hwnd, box.owner);
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), (HWND)NULL) << DescribeWindows(program.Pid());

    // Closing the device that never opened fails silently.
    AnswerClose(program, hwnd, IDYES);
    EXPECT_TRUE(NoMessageBox(program.Pid(), 300ms));
    EXPECT_EQ(program.WaitExit(), 0u);
    // The open asked for the type "cdaudio" and to wait; the close went to device 0.
    std::vector<Call> commands = probe.Calls("mciSendCommandW");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(Signature(commands[0], 3),
              Signature("mciSendCommandW", {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT}));
    EXPECT_EQ(commands[0].text, L"cdaudio");
    EXPECT_EQ(commands[0].result, expected);
    EXPECT_EQ(Signature(commands[1], 4), Signature("mciSendCommandW", {0, MCI_CLOSE, 0, 0}))
        << "a failed open opened no device, so the close may name none; Wine's failed open "
           "leaves device identifier "
        << commands[0].details[0] << " in the parameter block";
}

// fakecd.dll stands in for the CD drive while the test runs; the prefix gets its own driver back
// afterwards.
class Bodrel01Drive : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drive.Registered()) << "fakecd.dll is not beside the test or not registered";
        program = std::make_unique<Program>(L"bodrel01", Program::Options{.probe = &probe});
        ASSERT_TRUE(probe.Attached());
        hwnd = program->MainWindow(L"bodrel01");
        ASSERT_TRUE(hwnd) << DescribeWindows(program->Pid());
        play = GetDlgItem(hwnd, IDC_PLAY);
        stop = GetDlgItem(hwnd, IDC_STOP);
        ASSERT_TRUE(play && stop) << DescribeWindows(program->Pid());
    }

    // What the drive answers from now on: lines "name=number" (see fakecd.cpp).
    void Drive(const std::string& settings) { FakeCdDrive::Answer(program->WorkDir(), settings); }

    // The commands the drive has received, one a line.
    std::vector<std::string> Commands() { return FakeCdDrive::Commands(program->WorkDir()); }

    // A press has been handled when the button turned disabled or a message box came up.
    void Press(HWND button)
    {
        const char* name = button == play ? "PLAY" : "STOP";
        ASSERT_TRUE(IsWindowEnabled(button)) << "a user cannot press " << name;
        PostMessageW(button, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitFor([&] {
            return !IsWindowEnabled(button) || !TopLevelWindows(program->Pid(), L"#32770").empty();
        })) << name << " was not handled";
        ASSERT_TRUE(Barrier(hwnd));
    }

    // Exactly one of the two buttons can be pressed.
    void ExpectPlaying(bool playing)
    {
        EXPECT_EQ(IsWindowEnabled(play) != 0, !playing);
        EXPECT_EQ(IsWindowEnabled(stop) != 0, playing);
    }

    Probe probe{{"mciSendCommandW"}};  // the program's commands, with their flags
    FakeCdDrive drive;  // outlives the program below
    std::unique_ptr<Program> program;
    HWND hwnd = NULL, play = NULL, stop = NULL;
};

const std::string kOpen = "OPEN";
const std::string kStatus = "STATUS flags=0x102 item=5";  // MCI_STATUS_ITEM | MCI_WAIT, media
const std::string kPlay = "PLAY flags=0 params=none";
const std::string kStop = "STOP flags=0 params=none";
const std::string kClose = "CLOSE";
using Log = std::vector<std::string>;

TEST_F(Bodrel01Drive, WindowHasItsTwoButtonsAndOnlyPlayCanBePressed)
{
    SIZE size = WindowSize(hwnd);
    EXPECT_EQ(size.cx, 128);
    EXPECT_EQ(size.cy, 128);
    struct {
        HWND button;
        const wchar_t* text;
        RECT at;
    } buttons[] = {{play, L"PLAY", {10, 10, 110, 40}}, {stop, L"STOP", {10, 50, 110, 80}}};
    for (const auto& b : buttons) {
        EXPECT_EQ(ClassName(b.button), L"Button");
        EXPECT_EQ(WindowText(b.button), b.text);
        EXPECT_EQ(Style(b.button) & (WS_CHILD | WS_VISIBLE | 0xF),
                  WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        RECT rc;
        GetWindowRect(b.button, &rc);
        MapWindowPoints(NULL, hwnd, (POINT*)&rc, 2);
        EXPECT_TRUE(EqualRect(&rc, &b.at)) << "at " << rc.left << "," << rc.top << " size "
                                           << rc.right - rc.left << "x" << rc.bottom - rc.top;
    }
    ExpectPlaying(false);
    EXPECT_EQ(Commands(), Log{kOpen});

    // Commands of other ids do nothing.
    PostCommand(hwnd, 102);
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(NoMessageBox(program->Pid(), 300ms));
    EXPECT_EQ(Commands(), Log{kOpen});
}

TEST_F(Bodrel01Drive, PlayAndStopSwitchTheButtonsAndCloseWhileIdleOnlyCloses)
{
    Press(play);
    ExpectPlaying(true);
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kPlay}));
    Press(stop);
    ExpectPlaying(false);
    Press(play);
    ExpectPlaying(true);
    Press(stop);
    ExpectPlaying(false);
    EXPECT_TRUE(NoMessageBox(program->Pid(), 300ms));
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kPlay, kStop, kStatus, kPlay, kStop}));

    AnswerClose(*program, hwnd, IDYES);
    EXPECT_EQ(program->WaitExit(), 0u);
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kPlay, kStop, kStatus, kPlay, kStop, kClose}));
}

TEST_F(Bodrel01Drive, OpensCdAudioWaitingAndSendsEveryCommandToTheDeviceItGot)
{
    Press(play);
    Press(stop);
    Press(play);
    AnswerClose(*program, hwnd, IDYES);
    EXPECT_EQ(program->WaitExit(), 0u);

    std::vector<Call> commands = probe.Calls("mciSendCommandW");
    ASSERT_FALSE(commands.empty());
    const Call& open = commands[0];
    EXPECT_EQ(Signature(open, 3),
              Signature("mciSendCommandW", {0, MCI_OPEN, MCI_OPEN_TYPE | MCI_WAIT}));
    EXPECT_EQ(open.text, L"cdaudio");
    EXPECT_EQ(open.result, 0u);
    UINT64 device = open.details[0];
    EXPECT_NE(device, 0u);
    // Then the commands of two presses of PLAY, one of STOP and the close while playing, each
    // to that device; only the status query has flags and a parameter block.
    struct Expected {
        UINT64 command, flags;
        bool params;
    } expected[] = {
        {MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, true},
        {MCI_PLAY, 0, false},
        {MCI_STOP, 0, false},
        {MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, true},
        {MCI_PLAY, 0, false},
        {MCI_STOP, 0, false},  // at close, while playing
        {MCI_CLOSE, 0, false},
    };
    ASSERT_EQ(commands.size(), 1 + std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Signature(commands[i + 1], 3),
                  Signature("mciSendCommandW", {device, expected[i].command, expected[i].flags}));
        EXPECT_EQ(commands[i + 1].args[3] != 0, expected[i].params);
    }
}

TEST_F(Bodrel01Drive, CloseWhilePlayingStopsFirstAndNoKeepsPlaying)
{
    Press(play);
    ExpectPlaying(true);

    AnswerClose(*program, hwnd, IDNO);
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(program->IsRunning());
    ExpectPlaying(true);
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kPlay}));

    AnswerClose(*program, hwnd, IDYES);
    EXPECT_EQ(program->WaitExit(), 0u);
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kPlay, kStop, kClose}));
}

TEST_F(Bodrel01Drive, EmptyDriveSaysSoAndPlayStaysEnabled)
{
    Drive("media=0\n");
    for (int i = 0; i < 2; ++i) {
        Press(play);
        MessageBoxInfo box = WaitForMessageBox(program->Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program->Pid());
        ExpectErrorBox(box, L"CDがセットされていません", hwnd);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        ExpectPlaying(false);
    }
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kStatus}));

    // With a disc in the drive, the same button plays.
    Drive("media=1\n");
    Press(play);
    ExpectPlaying(true);
    EXPECT_EQ(Commands(), (Log{kOpen, kStatus, kStatus, kStatus, kPlay}));
}

// A command the drive refuses shows the library's text for its code and changes nothing.
struct FailureCase {
    const char* name;
    bool playingBefore;  // the state in which the button is pressed
    const char* setting;
    MCIERROR code;
    Log commandsAfterPress;  // after OPEN and, when playing before, STATUS and PLAY
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class Bodrel01Failure : public Bodrel01Drive, public testing::WithParamInterface<FailureCase> {};

TEST_P(Bodrel01Failure, ShowsTheMciErrorAndLeavesTheStateAsItWas)
{
    const FailureCase& c = GetParam();
    ASSERT_FALSE(MciText(c.code).empty());
    if (c.playingBefore)
        Press(play);
    Log before = Commands();
    std::ostringstream setting;
    setting << c.setting << "=" << c.code << "\n";
    Drive(setting.str());

    Press(c.playingBefore ? stop : play);
    MessageBoxInfo box = WaitForMessageBox(program->Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program->Pid());
    ExpectErrorBox(box, MciText(c.code), hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    ExpectPlaying(c.playingBefore);
    Log expected = before;
    expected.insert(expected.end(), c.commandsAfterPress.begin(), c.commandsAfterPress.end());
    EXPECT_EQ(Commands(), expected);

    // Once the drive answers again, the same button works.
    Drive("");
    Press(c.playingBefore ? stop : play);
    EXPECT_TRUE(NoMessageBox(program->Pid(), 300ms));
    ExpectPlaying(!c.playingBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Bodrel01Failure,
    testing::Values(FailureCase{"StatusFails", false, "status", MCIERR_HARDWARE, {kStatus}},
                    FailureCase{"PlayFails", false, "play", MCIERR_DEVICE_NOT_READY,
                                {kStatus, kPlay}},
                    FailureCase{"StopFails", true, "stop", MCIERR_HARDWARE, {kStop}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace bodrel01_test
