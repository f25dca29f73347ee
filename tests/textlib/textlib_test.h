// What the tests of melvio01 and melvio02 share: both programs draw the same line through
// MyTextOut of melviolib.dll, and both can be started from a folder of their own that holds the
// library, another library of that name, or none.
#pragma once

#include "harness.h"
#include "probe.h"
#include "remote_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace textlib {

using namespace harness;

inline const wchar_t kText[] = L"ミルテアWindowsプログラミング";
inline const COLORREF kWhite = RGB(255, 255, 255);

// The line as a paint DC draws it with default attributes: the system font, black on opaque
// white, top left at (10, 10).
inline Pixels ExpectedText(SIZE client)
{
    return Render(client.cx, client.cy,
                  [](HDC dc) { TextOutW(dc, 10, 10, kText, lstrlenW(kText)); });
}

inline bool AllWhite(const Pixels& p)
{
    return p.CountNot({0, 0, p.Width(), p.Height()}, kWhite) == 0;
}

// The line is shown at (10, 10) once the window has painted, and again after the window was
// covered and uncovered and after it was resized.
inline void ExpectTextOnEveryRepaint(HWND hwnd)
{
    Pixels expected = ExpectedText(ClientSize(hwnd));
    ASSERT_NE(expected.CountColor({10, 10, 400, 40}, RGB(0, 0, 0)), 0) << "the test drew no text";
    auto shows = [&](const Pixels& p) { return p == expected; };
    Pixels shown = CaptureClientUntil(hwnd, shows);
    ASSERT_TRUE(shown == expected) << "ink from " << shown.InkBounds(kWhite).left << ","
                                   << shown.InkBounds(kWhite).top;
    for (int i = 0; i < 2; ++i) {
        CoverAndUncover(hwnd);
        EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected) << "after cover " << i;
    }
    SetWindowPos(hwnd, NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    expected = ExpectedText(ClientSize(hwnd));
    EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected) << "after resize";
}

// The main window of both programs: the same title and frame, no menu.
inline void ExpectMainWindow(HWND hwnd)
{
    EXPECT_EQ(WindowText(hwnd), L"ミルテアWindowsプログラミング");
    EXPECT_EQ(Style(hwnd) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);
}

// The close question of both programs: no icon, Yes and No, owned by the main window.
inline MessageBoxInfo WaitForCloseQuestion(DWORD pid, HWND owner)
{
    MessageBoxInfo box = WaitForMessageBox(pid);
    EXPECT_TRUE(box.hwnd) << "no close question; windows:" << DescribeWindows(pid);
    if (!box.hwnd)
        return box;
    EXPECT_EQ(box.title, L"終了確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, BoxIcon::None);
    if (owner != NULL) {
        EXPECT_EQ(box.owner, owner);
    }
    return box;
}

// No at the close question keeps the window, the library and the line; the next request asks
// again, and Yes ends the program with exit code 0.
inline void ExpectNoKeepsTheLineAndYesEnds(Program& program, HWND hwnd)
{
    Pixels expected = ExpectedText(ClientSize(hwnd));
    auto shows = [&](const Pixels& p) { return p == expected; };
    ASSERT_TRUE(CaptureClientUntil(hwnd, shows) == expected);

    RequestClose(hwnd);
    MessageBoxInfo box = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
    CoverAndUncover(hwnd);
    EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected);

    RequestClose(hwnd);
    box = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

// melvio02.exe started from a folder of its own, with a probe in it (to see its exceptions,
// and with the stand-ins given); `library`, when given, is copied beside it as melviolib.dll.
struct StartedInOwnFolder {
    TempDir folder;
    Probe probe;
    std::unique_ptr<Program> program;

    explicit StartedInOwnFolder(const std::wstring& library = L"",
                                std::vector<StandIn> standIns = {})
        : probe({}, standIns)
    {
        if (!library.empty())
            folder.CopyBuilt(library, L"melviolib.dll");
        folder.CopyBuilt(L"melvio02.exe");
        program = std::make_unique<Program>(
            L"melvio02", Program::Options{.exePath = folder.File(L"melvio02.exe"), .probe = &probe});
    }
};

// The main window, created but never shown: the owner of the boxes asked during its creation.
inline HWND HiddenMainWindow(DWORD pid)
{
    auto all = TopLevelWindows(pid, L"melvio02", false);
    return all.empty() ? NULL : all.front();
}

inline bool MainWindowShown(DWORD pid)
{
    return !TopLevelWindows(pid, L"melvio02").empty();
}

// melvio02's warning when it cannot load the library: "dll読み込み失敗", titled "Error", with OK
// and the warning icon, owned by the main window that is being created and not shown yet.
inline MessageBoxInfo WaitForLibraryWarning(DWORD pid)
{
    MessageBoxInfo warning = WaitForMessageBox(pid);
    EXPECT_TRUE(warning.hwnd) << "no warning; windows:" << DescribeWindows(pid);
    if (!warning.hwnd)
        return warning;
    EXPECT_EQ(warning.title, L"Error");
    EXPECT_EQ(warning.text, L"dll読み込み失敗");
    EXPECT_EQ(warning.buttonIds, (std::vector<int>{IDOK}));
    EXPECT_EQ(warning.icon, BoxIcon::Warning);
    HWND owner = HiddenMainWindow(pid);
    EXPECT_TRUE(owner != NULL && warning.owner == owner);
    EXPECT_FALSE(MainWindowShown(pid));
    return warning;
}

}  // namespace textlib
