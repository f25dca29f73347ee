// melvio01 draws its line through MyTextOut of melviolib.dll, which the loader binds before the
// program runs: with the library beside it the line is there on every paint; without it the
// program never starts.
#include "textlib_test.h"

namespace melvio01_test {

using namespace textlib;

TEST(Melvio01, MainWindowHasItsClassTitleAndTheLibraryMapped)
{
    Program program(L"melvio01");
    HWND hwnd = program.MainWindow(L"melvio");
    ASSERT_TRUE(hwnd);
    ExpectMainWindow(hwnd);
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
}

TEST(Melvio01, DrawsTheLineAtTenTenOnEveryRepaint)
{
    Program program(L"melvio01");
    HWND hwnd = program.MainWindow(L"melvio");
    ASSERT_TRUE(hwnd);
    ExpectTextOnEveryRepaint(hwnd);
}

TEST(Melvio01, NoKeepsTheWindowAndItsLineYesEndsWithZero)
{
    Program program(L"melvio01");
    HWND hwnd = program.MainWindow(L"melvio");
    ASSERT_TRUE(hwnd);
    ExpectNoKeepsTheLineAndYesEnds(program, hwnd);
}

TEST(Melvio01, WithoutTheLibraryTheLoaderRefusesToStartIt)
{
    TempDir alone;
    alone.CopyBuilt(L"melvio01.exe");
    Program::Options options;
    options.exePath = alone.File(L"melvio01.exe");
    // The program inherits this mode: Windows then reports the missing library through the exit
    // code alone instead of a system message that waits for the user.
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    Program program(L"melvio01", options);
    SetErrorMode(previousMode);
    EXPECT_EQ(program.WaitExit(), (DWORD)STATUS_DLL_NOT_FOUND);
    EXPECT_TRUE(TopLevelWindows(program.Pid(), L"melvio", false).empty());
}

}  // namespace melvio01_test
