// melvio01 draws its line through MyTextOut of melviolib.dll, which the loader binds before the
// program runs (clients_test.cpp shows the line): without the library the program never starts.
#include "harness.h"

#include <gtest/gtest.h>

namespace melvio01_test {

using namespace harness;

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
