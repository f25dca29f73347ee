// vemblo01's controls dialog as its tests and the gallery drive it: its ids, opening the dialog
// beside the main window, its controls, and the six report lines that the main window should
// show.
#pragma once

#include "controls.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vemblo01_view {

using harness::Utf8;

constexpr int kExit = 101;
constexpr int kOpenDialog = 102;
constexpr int kMale = 1001;
constexpr int kFemale = 1002;
constexpr int kJapan = 1003;
constexpr int kAbroad = 1004;
constexpr int kOver20 = 1005;
constexpr int kRegion = 1006;
constexpr int kPet = 1007;
constexpr int kNumber = 1008;
constexpr int kScroll = 1009;

inline const wchar_t kCaption[] = L"いろいろなコントロール";

using Lines = std::array<std::wstring, 6>;

inline std::wstring Number(int n)
{
    wchar_t text[16];
    wsprintfW(text, L"%03d", n);
    return text;
}

inline std::wstring ScrollLine(int n)
{
    return L"スクロールバーの位置=" + Number(n);
}

// The lines while only the position is reported, as filling the edit box does when the dialog
// opens.
inline Lines OnlyPosition(int n)
{
    return {L"", L"", L"", L"", L"", ScrollLine(n)};
}

// The main window as it should look: the system font, black on white, a line every 20 pixels.
inline harness::Pixels ExpectedLines(SIZE client, const Lines& lines)
{
    return harness::Render(client.cx, client.cy, [&](HDC dc) {
        for (int i = 0; i < 6; ++i)
            TextOutW(dc, 10, 10 + 20 * i, lines[i].c_str(), (int)lines[i].size());
    });
}

// The dialog box's controls, by id.
struct Controls {
    HWND dialog = NULL;
    HWND male, female, japan, abroad, check, combo, list, edit, scroll, ok, cancel;
};

// Waits for the dialog that the menu opens and moves it off the main window; `dialog` stays
// NULL, with a failure, if it does not open.
inline Controls WaitForControlsDialog(DWORD pid, HWND main)
{
    Controls c;
    c.dialog = harness::WaitForDialog(pid, kCaption);
    if (!c.dialog) {
        ADD_FAILURE() << "no dialog; windows:" << harness::DescribeWindows(pid);
        return c;
    }
    harness::MoveBeside(c.dialog, main);
    auto item = [&](int id) { return GetDlgItem(c.dialog, id); };
    c.male = item(kMale), c.female = item(kFemale), c.japan = item(kJapan);
    c.abroad = item(kAbroad), c.check = item(kOver20), c.combo = item(kRegion);
    c.list = item(kPet), c.edit = item(kNumber), c.scroll = item(kScroll);
    c.ok = item(IDOK), c.cancel = item(IDCANCEL);
    return c;
}

// Opens the dialog by the menu's command, as WaitForControlsDialog.
inline Controls OpenDialog(DWORD pid, HWND main)
{
    harness::PostCommand(main, kOpenDialog);
    return WaitForControlsDialog(pid, main);
}

// The scroll bar's report to the dialog, handled before this returns.
inline void Scroll(const Controls& c, WORD code, WORD position = 0)
{
    harness::SendTo(c.dialog, WM_HSCROLL, MAKEWPARAM(code, position), (LPARAM)c.scroll);
}

// The combo box's own edit field, where typed text goes.
inline HWND ComboEdit(HWND combo)
{
    return FindWindowExW(combo, NULL, L"Edit", NULL);
}

// The main window shows exactly these lines (waiting for them to be drawn).
inline testing::AssertionResult Shows(HWND main, const Lines& lines)
{
    harness::Pixels expected = ExpectedLines(harness::ClientSize(main), lines);
    harness::Pixels shown = harness::CaptureClientUntil(
        main, [&](const harness::Pixels& p) { return p == expected; });
    if (shown == expected)
        return testing::AssertionSuccess();
    auto result = testing::AssertionFailure();
    for (int i = 0; i < 6; ++i) {
        RECT band = {0, 10 + 20 * i, expected.Width(), 30 + 20 * i};
        bool same = true;
        for (int y = band.top; y < band.bottom && same; ++y)
            for (int x = 0; x < expected.Width() && same; ++x)
                same = shown.At(x, y) == expected.At(x, y);
        result << "\n  line " << i << (same ? " as expected: \"" : " differs from \"")
               << Utf8(lines[i]) << "\"";
    }
    return result;
}

}  // namespace vemblo01_view
