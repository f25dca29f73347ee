// yemmor01 shows one line of instruction and plays "sound1.wav" at each left press. The test
// run's sound output goes to the file SOUND_CAPTURE (scripts/wine-desktop.sh), so a test can hear
// whether a press played the wave.
#include "harness.h"
#include "sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace yemmor01_test {

using namespace harness;

namespace {

const wchar_t kText[] = L"左クリックすると音が出ます";

LONGLONG FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return ((LONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

// A wave whose every tenth of a second differs from all the others, so that the output shows
// where in the wave it is: the harness's wave with the number of the tenth in each sample's high
// byte.
void WriteMarkedWave(const std::wstring& path, double seconds)
{
    WriteWave(path, seconds);
    std::fstream out(path.c_str(), std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(44);
    for (DWORD i = 0; i < (DWORD)(kWaveRate * seconds); ++i) {
        WORD sample = (WORD)((i / (kWaveRate / 10)) << 8 | (i & 0xFF));
        out.write((const char*)&sample, 2);
    }
}

class Yemmor01 : public testing::Test {
protected:
    void SetUp() override
    {
        hwnd = program.MainWindow(L"yemmor01");
        ASSERT_TRUE(hwnd);
        capture = SoundCaptureFile();
        ASSERT_FALSE(capture.empty()) << "SOUND_CAPTURE is not set: run through scripts/test.sh";
        DeleteFileW(capture.c_str());
    }

    // Any sound reached the output since the capture was last emptied.
    bool HeardAnything(Duration within)
    {
        return WaitFor([&] { return FileSize(capture) > 0; }, within);
    }

    // The output began with the wave's first tenth of a second, sample for sample.
    bool HeardTheWave() { return HeardWaveStart(program.WorkDir() + L"\\sound1.wav"); }

    // The window still answers, shows no message and the program runs.
    void ExpectResponsive()
    {
        EXPECT_TRUE(Barrier(hwnd));
        EXPECT_TRUE(NoMessageBox(program.Pid(), 300ms));
        EXPECT_TRUE(program.IsRunning());
    }

    Program program{L"yemmor01"};
    HWND hwnd = NULL;
    std::wstring capture;
};

}  // namespace

TEST_F(Yemmor01, ShowsTheInstructionAtTwentyTwenty)
{
    SIZE client = ClientSize(hwnd);
    Pixels expected = Render(client.cx, client.cy,
                             [](HDC dc) { TextOutW(dc, 20, 20, kText, lstrlenW(kText)); });
    ASSERT_EQ(expected.InkBounds(RGB(255, 255, 255)).top >= 20, true);
    EXPECT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == expected; }) ==
                expected);
    CoverAndUncover(hwnd);
    EXPECT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == expected; }) ==
                expected);
}

TEST_F(Yemmor01, LeftPressPlaysTheWaveWhileTheWindowGoesOn)
{
    // Long enough that it is still playing when the window has answered, on a slower machine too
    // (as long as the harness's waits are there).
    const double seconds = Scaled(8s).count() / 1000.0;
    WriteMarkedWave(program.WorkDir() + L"\\sound1.wav", seconds);
    PostClick(hwnd, 50, 60);
    ASSERT_TRUE(HeardTheWave()) << "the press played nothing";
    ExpectResponsive();
    CoverAndUncover(hwnd);
    EXPECT_LT(FileSize(capture), (LONGLONG)(kWaveRate * 2 * seconds)) << "the wave had to end first";

    // A second press while it plays cuts the sound off and starts it again from the beginning,
    // and the window still answers at once. The wave's beginning, which sounds nowhere else in
    // it, then comes out a second time: the sound device, opened again, starts the capture file
    // over with it.
    ASSERT_TRUE(WaitFor([&] { return FileSize(capture) > kWaveRate * 2 / 2; }))
        << "half a second of the wave";
    LONGLONG played = FileSize(capture);
    PostClick(hwnd, 80, 90);
    ExpectResponsive();
    EXPECT_TRUE(WaitFor([&] {
        LONGLONG size = FileSize(capture);
        played = std::max(played, size);
        return size < played;
    })) << "the second press did not start the wave again";
    EXPECT_TRUE(HeardTheWave());
}

TEST_F(Yemmor01, RightPressesMakeNoSound)
{
    WriteWave(program.WorkDir() + L"\\sound1.wav", 0.5);
    PostClick(hwnd, 50, 60, WM_RBUTTONDOWN, WM_RBUTTONUP);
    PostClick(hwnd, 70, 60, WM_RBUTTONDOWN, WM_RBUTTONUP);
    ExpectResponsive();
    EXPECT_FALSE(HeardAnything(1s));
    // The same file does play on a left press.
    PostClick(hwnd, 50, 60);
    EXPECT_TRUE(HeardTheWave());
}

TEST_F(Yemmor01, DoubleClickPlaysAndShowsNothing)
{
    WriteWave(program.WorkDir() + L"\\sound1.wav", 0.5);
    ASSERT_TRUE(BringToFront(hwnd));
    for (int i = 0; i < 2; ++i) {
        SendMouseButton(hwnd, 60, 70, true, true);
        SendMouseButton(hwnd, 60, 70, true, false);
    }
    EXPECT_TRUE(HeardTheWave());
    ExpectResponsive();
}

TEST_F(Yemmor01, MissingWaveShowsNothing)
{
    for (int i = 0; i < 3; ++i)
        PostClick(hwnd, 50 + i, 60);
    ExpectResponsive();
}

// Yes to the close question ends the program with 0 while its sound still plays.
TEST_F(Yemmor01, YesEndsWhileTheSoundPlays)
{
    WriteWave(program.WorkDir() + L"\\sound1.wav", 4.0);
    PostClick(hwnd, 50, 60);
    ASSERT_TRUE(HeardTheWave());
    AnswerCloseQuestion(program.Pid(), hwnd, L"確認", IDYES);
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace yemmor01_test
