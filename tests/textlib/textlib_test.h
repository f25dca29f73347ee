// What the tests of melvio01 and melvio02 share: both programs draw the same line through
// MyTextOut of melviolib.dll, and both can be started from a folder of their own that holds the
// library, another library of that name, or none.
#pragma once

#include "harness.h"

#include <gtest/gtest.h>
#include <psapi.h>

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

// A file built beside the test programs ("melviolib.dll").
inline std::wstring BuiltFile(const std::wstring& name)
{
    std::wstring path = ProgramPath(L"");
    path.resize(path.find_last_of(L"\\/") + 1);
    return path + name;
}

// Copies built files into `dir`, each under the name given beside it.
inline void CopyInto(const TempDir& dir,
                     const std::vector<std::pair<std::wstring, std::wstring>>& builtAndNamed)
{
    for (const auto& [built, named] : builtAndNamed)
        ASSERT_TRUE(CopyFileW(BuiltFile(built).c_str(), dir.File(named).c_str(), FALSE))
            << "cannot copy a built file, error " << GetLastError();
}

// Whether the process has a module of that file name mapped.
inline bool HasModule(HANDLE process, const std::wstring& fileName)
{
    HMODULE modules[256];
    DWORD bytes = 0;
    if (!EnumProcessModules(process, modules, sizeof(modules), &bytes))
        return false;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        WCHAR path[MAX_PATH] = L"";
        GetModuleFileNameExW(process, modules[i], path, MAX_PATH);
        std::wstring p = path;
        std::wstring name = p.substr(p.find_last_of(L"\\/") + 1);
        if (lstrcmpiW(name.c_str(), fileName.c_str()) == 0)
            return true;
    }
    return false;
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

// melvio02.exe started from a folder of its own; `library`, when given, is copied beside it as
// melviolib.dll. `atLoaderBreak` prepares the process before it runs (Program::Options).
struct StartedInOwnFolder {
    TempDir folder;
    std::unique_ptr<Program> program;

    explicit StartedInOwnFolder(const std::wstring& library = L"",
                                std::function<bool(HANDLE)> atLoaderBreak = nullptr)
    {
        if (!library.empty())
            CopyInto(folder, {{library, L"melviolib.dll"}});
        CopyInto(folder, {{L"melvio02.exe", L"melvio02.exe"}});
        Program::Options options;
        options.exePath = folder.File(L"melvio02.exe");
        options.atLoaderBreak = atLoaderBreak;
        program = std::make_unique<Program>(L"melvio02", options);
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
