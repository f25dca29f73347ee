// What norvash01 shows, as the test reads it: its worker draws the time, "HH:MM:SS-mmm", in large
// red letters at (10, 10) while the event is set. ClockReader reads the drawn time back by drawing
// each character with the same font and comparing; ClockWatch tells a running clock from one that
// stands.
#pragma once

#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace norvash01_view {

using harness::Pixels;

inline const wchar_t kSample[] = L"00:00:00-000";
constexpr int kLength = 12;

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
        return harness::Render(band.right, band.bottom, [&](HDC dc) {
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
inline int MillisecondsOf(const std::wstring& t)
{
    return ((std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2))) * 60 +
            std::stoi(t.substr(6, 2))) *
               1000 +
           std::stoi(t.substr(9, 3));
}

inline int MillisecondsNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return ((st.wHour * 60 + st.wMinute) * 60 + st.wSecond) * 1000 + st.wMilliseconds;
}

// How long before `now` the drawn time was, across midnight (negative: after `now`).
inline int AgeOf(const std::wstring& t, int now)
{
    const int day = 86400000;
    return ((now - MillisecondsOf(t)) % day + day + day / 2) % day - day / 2;
}

// The drawn time lies within a few seconds of the test's own clock.
inline bool IsRecent(const std::wstring& t)
{
    int age = AgeOf(t, MillisecondsNow());
    return age >= 0 && age < 5000;
}

class ClockWatch {
public:
    const ClockReader& Reader() const { return reader_; }

    // The time that `hwnd` shows, once it shows one.
    std::wstring Shown(HWND hwnd)
    {
        std::wstring text;
        Pixels last;
        harness::WaitFor([&] {
            last = harness::CaptureClient(hwnd);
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
            harness::Barrier(hwnd);
            int at = MillisecondsNow();
            RECT rc = band;
            MapWindowPoints(hwnd, NULL, (POINT*)&rc, 2);
            Pixels picture = harness::CaptureScreen(rc);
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
        bool runs = harness::WaitFor([&] {
            second = WatchASecond(hwnd);
            return second.pictures >= 5 &&
                   std::count(second.samples.begin(), second.samples.end(), L"") == 0 &&
                   second.furthest < 1000;
        });
        if (!runs)
            ADD_FAILURE() << second.pictures << " different pictures in a second, "
                          << std::count(second.samples.begin(), second.samples.end(), L"") << " of "
                          << second.samples.size() << " read no time, one time read "
                          << second.furthest << " ms from the moment of looking";
        return runs;
    }
    // The clock shows one and the same time for a whole second: it stands. (A stop lets the
    // worker finish the drawing it is at, so the second may need to start again.)
    bool Stands(HWND hwnd)
    {
        Second second;
        bool stands = harness::WaitFor([&] {
            second = WatchASecond(hwnd);
            return second.pictures == 1 && !second.samples[0].empty();
        });
        if (!stands)
            ADD_FAILURE() << second.pictures << " different pictures in a second";
        return stands;
    }

private:
    ClockReader reader_;
};

}  // namespace norvash01_view
