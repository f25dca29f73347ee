// What melvio02's tests and the gallery share: the program started from a folder of its own that
// holds the library, another library of that name, or none, and the boxes it shows when the
// library cannot serve it.
#pragma once

#include "harness.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace melvio02_view {

using namespace harness;

// The close question, asked also while the main window is being created: no icon, Yes and No,
// owned by `owner` when it is given.
inline MessageBoxInfo WaitForCloseQuestion(DWORD pid, HWND owner)
{
    return harness::WaitForCloseQuestion(pid, owner, L"終了確認", BoxIcon::None);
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
    if (warning.hwnd) {
        EXPECT_EQ(warning.title, L"Error");
        EXPECT_EQ(warning.text, L"dll読み込み失敗");
        EXPECT_EQ(warning.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(warning.icon, BoxIcon::Warning);
        HWND owner = HiddenMainWindow(pid);
        EXPECT_TRUE(owner != NULL && warning.owner == owner);
        EXPECT_FALSE(MainWindowShown(pid));
    }
    return warning;
}

}  // namespace melvio02_view
