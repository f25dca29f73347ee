// The media programs: bodrel01 with and without a CD drive (the tests' own driver, fakecd.dll,
// stands in for one), and yemmor01 playing a wave of the project's own, which the page plays
// back as the run's sound output received it.
#include "gallery.h"
#include "media/bodrel01_view.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gallery;
using namespace harness;

// The test runs the program twice: once with no CD drive and once with the fake one. The first run
// has a block of its own, so its Program object is destroyed before the drive is constructed
// further down and cannot find it.
TEST(media, bodrel01)
{
    // Without a drive the device does not open; the box comes while the window is being
    // created, before it shows.
    {
        Program program(L"bodrel01");
        MessageBoxInfo box = WaitForMessageBox(program.Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
        ASSERT_EQ(box.title, L"エラー");
        ASSERT_NE(box.text, L"");
        MadeBy({"bodrel01.cpp: static void OnCreate > if (err != 0) {",
                "bodrel01.cpp: static void ShowMciError"});
        ShotStill(L"With no CD drive, the box gives the multimedia library's reason", {box.hwnd});
        // The program goes on after this box: OK lets the creation of the window finish, so the
        // main window is looked for only after the answer. A failed open is thus no reason to
        // exit, and the close question still follows.
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        HWND main = program.MainWindow(L"bodrel01");
        ASSERT_TRUE(main);
        RequestClose(main);
        box = WaitForMessageBox(program.Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
        // Boxes are found by process, so the text is what tells the close question from the error
        // box before it.
        ASSERT_EQ(box.text, kCloseQuestion);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
        ASSERT_EQ(program.WaitExit(), 0u);
    }

    using namespace bodrel01_view;
    // Declared before the second Program, so the drive is there when the window is created and
    // outlives the program: locals are destroyed in reverse order.
    FakeCdDrive drive;
    ASSERT_TRUE(drive.Registered()) << "fakecd.dll is not beside gallery.exe";
    Program program(L"bodrel01");
    HWND main = program.MainWindow(L"bodrel01");
    ASSERT_TRUE(main);
    HWND play = GetDlgItem(main, IDC_PLAY), stop = GetDlgItem(main, IDC_STOP);
    ASSERT_TRUE(play && stop) << DescribeWindows(program.Pid());
    ASSERT_TRUE(IsWindowEnabled(play));
    ASSERT_FALSE(IsWindowEnabled(stop));
    MadeBy({"bodrel01.cpp: static void OnCreate"});
    ShotStill(L"With a drive: PLAY can be pressed, STOP cannot", {main});

    // The last command the drive received.
    auto lastCommand = [&] {
        // The list is read afresh on each call. With no command yet the result is an empty string,
        // because back() on an empty vector is undefined; the comparison then fails with a
        // readable message.
        std::vector<std::string> commands = FakeCdDrive::Commands(program.WorkDir());
        return commands.empty() ? std::string() : commands.back();
    };
    PostMessageW(play, BM_CLICK, 0, 0);
    // A posted click returns before the program has handled it, so the state is polled. Both
    // buttons are in the condition, so a moment with just one of them changed does not end the
    // wait.
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(stop) && !IsWindowEnabled(play); }));
    ASSERT_EQ(lastCommand(), "PLAY flags=0 params=none");
    MadeBy({"bodrel01.cpp: case IDC_PLAY:", "bodrel01.cpp: static void OnPlay"});
    ShotStill(L"PLAY: the disc plays; now only STOP can be pressed", {main});

    PostMessageW(stop, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(play) && !IsWindowEnabled(stop); }));
    // The disc goes only after STOP has taken effect and before the next PLAY, so that the first
    // PLAY finds a disc and this one leads to the error box.
    FakeCdDrive::Answer(program.WorkDir(), "media=0\n");
    PostMessageW(play, BM_CLICK, 0, 0);
    MadeBy({"bodrel01.cpp: static void OnStop", "bodrel01.cpp: if (status.dwReturn == 0) {"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"STOP, the disc taken out, and PLAY again",
                                           main, L"エラー",
                                           L"CDがセットされていません"));

    RequestClose(main);
    MadeBy({"bodrel01.cpp: case WM_CLOSE:", "bodrel01.cpp: const ShellConfig shellConfig",
            kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"Closing asks first, titled 終了確認 and without an icon", main,
                       L"終了確認", kCloseQuestion, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);
    // Compared after the exit, when no further command can follow; CLOSE at the end shows that the
    // device was closed even though the last PLAY was turned down.
    ASSERT_EQ(lastCommand(), "CLOSE");
}

TEST(media, yemmor01)
{
    std::wstring capture = SoundCaptureFile();
    // A run without a sound capture fails here, before the program starts, since the later checks
    // have nothing to listen to.
    ASSERT_NE(capture, L"") << "the run sends no sound into a file (scripts/wine-desktop.sh)";
    Program program(L"yemmor01");
    std::wstring wave = program.WorkDir() + L"\\sound1.wav";
    // The program plays the file by its bare name, so the wave goes into its working directory. It
    // has to be there by the click, not by the start.
    WriteWave(wave, 1.0);
    HWND main = program.MainWindow(L"yemmor01");
    ASSERT_TRUE(main);
    auto instruction = [](const Pixels& p) {
        // A single pixel that is not white within x 20 to 220, y 20 to 40 counts as the painted
        // line of text.
        return p.CountNot({20, 20, 220, 40}, RGB(255, 255, 255)) > 0;
    };
    ASSERT_TRUE(instruction(CaptureClientUntil(main, instruction)));
    SoundRecording sound;  // from before the click: the recording shows the silence before it
    MadeBy({"yemmor01.cpp: static const WCHAR szText[]", "yemmor01.cpp: static void OnPaint"});
    ShotStill(L"The window and its one line: 左クリックすると音が出ます", {main});

    // The mark is set before the click is posted; set afterwards, it could fall behind the start
    // of the sound.
    sound.Mark(L"click");
    PostClick(main, 100, 80);
    ASSERT_TRUE(HeardWaveStart(wave)) << "the click played nothing";
    MadeBy({"yemmor01.cpp: case WM_LBUTTONDOWN:"});
    ShotStill(L"A left click plays sound1.wav; the window goes on as it was", {main});
    MadeBy({"yemmor01.cpp: PlaySoundW(L\"sound1.wav\""});
    ASSERT_NO_FATAL_FAILURE(sound.Save(
        L"What the click played: sound1.wav (a second of a 441 Hz tone), as Wine played it"));

    RequestClose(main);
    MadeBy({"yemmor01.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"Closing asks first", main, L"確認", kCloseQuestion, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);
}
