// norvash01's worker thread draws the time, "HH:MM:SS-mmm" in large red letters, while the named
// event "MyEvent" is set; a left click flips the event, and closing ends the worker first. The
// test reads the drawn time back by drawing each character with the same font and comparing.
#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace harness;

namespace {

const wchar_t kSample[] = L"00:00:00-000";
const int kLength = 12;

// Reads the time that the worker drew at (10, 10).
class ClockReader {
public:
    ClockReader()
    {
        font_ = CreateFontW(48, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                            FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
        HDC dc = CreateCompatibleDC(NULL);
        HGDIOBJ old = SelectObject(dc, font_);
        for (int i = 0; i <= kLength; ++i) {
            SIZE size;
            GetTextExtentPoint32W(dc, kSample, i, &size);
            cellLeft_[i] = 10 + size.cx;
            height_ = size.cy;
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ~ClockReader() { DeleteObject(font_); }

    // The band of the client area where the time stands, with a white margin around it.
    RECT Band() const { return {0, 0, cellLeft_[kLength] + 10, 10 + height_ + 10}; }

    // The text drawn in the band, or "" when what is shown is not exactly a drawing of a time.
    std::wstring Read(const Pixels& client) const
    {
        Pixels shown = Crop(client);
        std::wstring text = kSample;
        for (int i = 0; i < kLength; ++i) {
            if (text[i] != L'0')
                continue;  // the separators stand where they are
            // The digit whose drawing matches this character's cell best.
            int fewest = -1;
            wchar_t best = L'0';
            for (wchar_t c = L'0'; c <= L'9'; ++c) {
                text[i] = c;
                int misses = Differences(shown, Draw(text), cellLeft_[i], cellLeft_[i + 1]);
                if (fewest < 0 || misses < fewest) {
                    fewest = misses;
                    best = c;
                }
            }
            text[i] = best;
        }
        return Draw(text) == shown ? text : L"";
    }

    // The band as the worker draws `text`.
    Pixels Draw(const std::wstring& text) const
    {
        RECT band = Band();
        return Render(band.right, band.bottom, [&](HDC dc) {
            HGDIOBJ old = SelectObject(dc, font_);
            SetTextColor(dc, RGB(255, 0, 0));
            TextOutW(dc, 10, 10, text.c_str(), (int)text.size());
            SelectObject(dc, old);
        });
    }

private:
    Pixels Crop(const Pixels& client) const
    {
        RECT band = Band();
        Pixels out(band.right, band.bottom);
        for (int y = 0; y < band.bottom; ++y)
            for (int x = 0; x < band.right; ++x)
                out.Raw()[(size_t)y * band.right + x] = Pixel(client.At(x, y));
        return out;
    }
    static DWORD Pixel(COLORREF c)
    {
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    static int Differences(const Pixels& a, const Pixels& b, int left, int right)
    {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = left; x < right; ++x)
                n += a.At(x, y) != b.At(x, y);
        return n;
    }

    HFONT font_ = NULL;
    int cellLeft_[kLength + 1] = {};
    int height_ = 0;
};

// Milliseconds since midnight of "HH:MM:SS-mmm".
int MillisecondsOf(const std::wstring& t)
{
    return ((std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2))) * 60 +
            std::stoi(t.substr(6, 2))) * 1000 + std::stoi(t.substr(9, 3));
}

int MillisecondsNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return ((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
}

// How long before `now` the drawn time was, across midnight (negative: after `now`).
int AgeOf(const std::wstring& t, int now)
{
    const int day = 86400000;
    return ((now - MillisecondsOf(t)) % day + day + day / 2) % day - day / 2;
}

// The drawn time lies within a few seconds of the test's own clock.
bool IsRecent(const std::wstring& t)
{
    int age = AgeOf(t, MillisecondsNow());
    return age >= 0 && age < 5000;
}

// Minutes between the run's local time and UTC.
int LocalMinusUtc()
{
    TIME_ZONE_INFORMATION tz;
    GetTimeZoneInformation(&tz);
    return -(int)tz.Bias;
}

class Norvash01 : public ::testing::Test {
protected:
    struct Copy {
        std::unique_ptr<Program> program;
        HWND hwnd = NULL;
    };

    void SetUp() override
    {
        // Only far from UTC does a clock that draws UTC differ from one that draws local time.
        ASSERT_GE(std::abs(LocalMinusUtc()), 180)
            << "the run's local time is UTC: run through scripts/test.sh";
    }

    Copy Start()
    {
        Copy copy;
        copy.program = std::make_unique<Program>(L"norvash01");
        copy.hwnd = copy.program->MainWindow(L"norvash01");
        return copy;
    }

    // The time that `hwnd` shows, once it shows one.
    std::wstring Shown(HWND hwnd)
    {
        std::wstring text;
        Pixels last;
        WaitFor([&] {
            last = CaptureClient(hwnd);
            text = reader_.Read(last);
            return !text.empty();
        });
        if (text.empty())
            last.SaveBmp(L"norvash01_shown.bmp");
        return text;
    }
    // What the clock showed in one second of looking as often as the test can.
    struct Second {
        int looks = 0;
        int pictures = 0;                   // different pictures of the band
        std::vector<std::wstring> samples;  // a few of them read ("" where no whole time shows)
        int furthest = 0;  // ms: the greatest distance of a time read from the moment of looking
    };
    Second WatchASecond(HWND hwnd)
    {
        struct Look {
            Pixels band;
            int at;
        };
        std::vector<Look> looks;
        RECT band = reader_.Band();
        const ULONGLONG end = GetTickCount64() + 1000;
        while (GetTickCount64() < end) {
            // The barrier lets the program put on the screen what its worker has drawn.
            Barrier(hwnd);
            int at = MillisecondsNow();
            RECT rc = band;
            MapWindowPoints(hwnd, NULL, (POINT*)&rc, 2);
            Pixels picture = CaptureScreen(rc);
            if (std::none_of(looks.begin(), looks.end(),
                             [&](const Look& l) { return l.band == picture; }))
                looks.push_back({picture, at});
        }
        // Reading a picture takes much longer than taking one: the test reads six, spread over
        // the second.
        Second second;
        second.pictures = (int)looks.size();
        const int kSamples = std::min(6, second.pictures);
        for (int i = 0; i < kSamples; ++i) {
            const Look& look = looks[i * second.pictures / kSamples];
            std::wstring time = reader_.Read(look.band);
            second.samples.push_back(time);
            if (!time.empty())
                second.furthest = std::max(second.furthest, std::abs(AgeOf(time, look.at)));
        }
        return second;
    }
    // The clock shows many different times a second, each the time of looking: it runs. The
    // worker draws about every 10 ms; five times a second leaves room for a busy machine.
    bool Runs(HWND hwnd)
    {
        Second second;
        bool runs = WaitFor([&] {
            second = WatchASecond(hwnd);
            return second.pictures >= 5 &&
                   std::count(second.samples.begin(), second.samples.end(), L"") == 0 &&
                   second.furthest < 1000;
        });
        if (!runs)
            ADD_FAILURE() << second.pictures << " different pictures in a second, "
                          << std::count(second.samples.begin(), second.samples.end(), L"")
                          << " of " << second.samples.size()
                          << " read no time, one time read " << second.furthest
                          << " ms from the moment of looking";
        return runs;
    }
    // The clock shows one and the same time for a whole second: it stands. (A stop lets the
    // worker finish the drawing it is at, so the second may need to start again.)
    bool Stands(HWND hwnd)
    {
        Second second;
        bool stands = WaitFor([&] {
            second = WatchASecond(hwnd);
            return second.pictures == 1 && !second.samples[0].empty();
        });
        if (!stands)
            ADD_FAILURE() << second.pictures << " different pictures in a second";
        return stands;
    }
    void Click(HWND hwnd)
    {
        PostClick(hwnd, 200, 200);
        Barrier(hwnd);
    }
    // Asks to close, checks the question and answers it.
    void Close(Copy& copy, int answer)
    {
        RequestClose(copy.hwnd);
        MessageBoxInfo box = WaitForMessageBox(copy.program->Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(copy.program->Pid());
        EXPECT_EQ(box.title, L"終了確認");
        EXPECT_EQ(box.text, L"終了してもよろしいですか");
        EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
        EXPECT_EQ(box.icon, BoxIcon::None);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, answer));
    }

    ClockReader reader_;
};

TEST_F(Norvash01, DrawsTheTimeOnceAtStartThenStands)
{
    Copy copy = Start();
    ASSERT_TRUE(copy.hwnd);
    EXPECT_EQ(WindowText(copy.hwnd), L"ミルテアWindowsプログラミング");
    std::wstring first = Shown(copy.hwnd);
    ASSERT_FALSE(first.empty()) << "no time drawn at (10, 10)";
    EXPECT_TRUE(IsRecent(first)) << "drawn time is not the current time";
    EXPECT_TRUE(Stands(copy.hwnd));
    EXPECT_EQ(Shown(copy.hwnd), first);
    // Nothing but the time is drawn.
    Pixels client = CaptureClient(copy.hwnd);
    RECT band = reader_.Band();
    EXPECT_EQ(client.CountNot({0, band.bottom, client.Width(), client.Height()},
                              RGB(255, 255, 255)), 0);
    EXPECT_EQ(client.CountNot({band.right, 0, client.Width(), band.bottom}, RGB(255, 255, 255)),
              0);
}

TEST_F(Norvash01, ClicksStartAndStopTheClock)
{
    Copy copy = Start();
    ASSERT_TRUE(copy.hwnd);
    ASSERT_TRUE(Stands(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(Runs(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(Stands(copy.hwnd));
    Click(copy.hwnd);
    EXPECT_TRUE(Runs(copy.hwnd));
}

TEST_F(Norvash01, NoKeepsTheStateAndYesEndsPromptlyRunningOrStopped)
{
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        Copy copy = Start();
        ASSERT_TRUE(copy.hwnd);
        if (running)
            Click(copy.hwnd);
        auto inState = [&] { return running ? Runs(copy.hwnd) : Stands(copy.hwnd); };
        ASSERT_TRUE(inState());
        Close(copy, IDNO);
        EXPECT_TRUE(copy.program->IsRunning());
        EXPECT_TRUE(inState());
        Close(copy, IDYES);
        EXPECT_EQ(copy.program->WaitExit(2s), 0u);
    }
}

TEST_F(Norvash01, TwoCopiesShareTheEventAndEitherCloses)
{
    Copy first = Start();
    Copy second = Start();
    ASSERT_TRUE(first.hwnd && second.hwnd);
    // Place them side by side so that both clocks can be seen.
    SetWindowPos(first.hwnd, NULL, 0, 0, 500, 300, SWP_NOZORDER);
    SetWindowPos(second.hwnd, NULL, 510, 0, 500, 300, SWP_NOZORDER);

    // A click in one starts both clocks; a second click there stops both.
    Click(first.hwnd);
    EXPECT_TRUE(Runs(second.hwnd));
    EXPECT_TRUE(Runs(first.hwnd));
    Click(first.hwnd);
    EXPECT_TRUE(Stands(second.hwnd));

    // The closing copy sets the event, so the other copy's clock runs on after it has gone.
    Close(second, IDYES);
    EXPECT_EQ(second.program->WaitExit(2s), 0u);
    EXPECT_TRUE(Runs(first.hwnd));
    Close(first, IDYES);
    EXPECT_EQ(first.program->WaitExit(2s), 0u);
}

TEST_F(Norvash01, ClosingCopyEndsWhenTheOtherResetsTheEventMeanwhile)
{
    // As soon as the closing copy has been told Yes, and has set the event, the other copy resets
    // it: the closing copy's worker, between its end test and its next wait, would wait again.
    // The moment is not certain to be hit, so a few rounds.
    for (int round = 0; round < 4; ++round) {
        Copy other = Start();
        Copy closing = Start();
        ASSERT_TRUE(other.hwnd && closing.hwnd);
        Click(other.hwnd);
        ASSERT_TRUE(Runs(closing.hwnd));

        RequestClose(closing.hwnd);
        MessageBoxInfo box = WaitForMessageBox(closing.program->Pid());
        ASSERT_TRUE(box.hwnd);
        PostMessageW(box.hwnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                     (LPARAM)GetDlgItem(box.hwnd, IDYES));
        auto deadline = GetTickCount64() + 5000;
        while (IsWindow(box.hwnd) && GetTickCount64() < deadline)
            ;  // no sleep: the reset must follow the box's end closely
        PostMessageW(other.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
        ASSERT_EQ(closing.program->WaitExit(2s), 0u) << "the closing copy hangs, round " << round;

        Close(other, IDYES);
        EXPECT_EQ(other.program->WaitExit(2s), 0u);
    }
}

}  // namespace
