// melvio01 draws its line through MyTextOut of melviolib.dll, which the loader binds before the
// program runs: with the library beside it the line is there on every paint; without it the
// program never starts.
#include "textlib_test.h"

using namespace textlib;

TEST(Melvio01, MainWindowHasItsClassTitleAndTheLibraryMapped)
{
    Program program(L"melvio01");
    HWND hwnd = program.MainWindow(L"melvio");
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WindowText(hwnd), L"ミルテアWindowsプログラミング");
    EXPECT_EQ(Style(hwnd) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE), CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(GetMenu(hwnd), (HMENU)NULL);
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
    Pixels expected = ExpectedText(ClientSize(hwnd));
    auto shows = [&](const Pixels& p) { return p == expected; };
    ASSERT_TRUE(CaptureClientUntil(hwnd, shows) == expected);

    RequestClose(hwnd);
    MessageBoxInfo box = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));
    EXPECT_TRUE(program.IsRunning());
    CoverAndUncover(hwnd);
    EXPECT_TRUE(CaptureClientUntil(hwnd, shows) == expected);

    RequestClose(hwnd);
    box = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(Melvio01, WithoutTheLibraryTheLoaderRefusesToStartIt)
{
    TempDir alone;
    CopyInto(alone, {{L"melvio01.exe", L"melvio01.exe"}});
    Program::Options options;
    options.exePath = alone.File(L"melvio01.exe");
    Program program(L"melvio01", options);
    EXPECT_EQ(program.WaitExit(), (DWORD)STATUS_DLL_NOT_FOUND);
    EXPECT_TRUE(TopLevelWindows(program.Pid(), L"melvio", false).empty());
}
