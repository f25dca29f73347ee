// melvio02 loads melviolib.dll while its main window is created and draws its line through the
// MyTextOut it found. Without the library it says so and asks whether to close; with a library
// of that name that lacks MyTextOut it only asks; a library in the current directory is never
// loaded. Where LoadLibraryExW refuses its search flags (Windows 7 without update KB2533623),
// the program finds the library in the same places by full path.
#include "remote_memory.h"
#include "textlib/melvio02_view.h"
#include "textlib/melviolib_view.h"

namespace melvio02_test {

using namespace melvio02_view;
using namespace melviolib_view;

namespace {

// melviolib.dll in the system directory for as long as this lives.
class LibraryInSystemDirectory {
public:
    LibraryInSystemDirectory()
    {
        WCHAR dir[MAX_PATH];
        GetSystemDirectoryW(dir, MAX_PATH);
        path_ = std::wstring(dir) + L"\\melviolib.dll";
        placed_ = CopyFileW(BuiltFile(L"melviolib.dll").c_str(), path_.c_str(), TRUE);
    }
    ~LibraryInSystemDirectory()
    {
        if (placed_)
            DeleteFileW(path_.c_str());
    }
    LibraryInSystemDirectory(const LibraryInSystemDirectory&) = delete;
    LibraryInSystemDirectory& operator=(const LibraryInSystemDirectory&) = delete;
    // False if it could not be copied there, or one was there already.
    bool Placed() const { return placed_; }

private:
    std::wstring path_;
    bool placed_ = false;
};

// After No to the question that followed a failed binding, the window runs with nothing to
// draw with: it stays blank through repaints and closes normally.
void ExpectBlankWindowThatCloses(Program& program)
{
    HWND hwnd = program.MainWindow(L"melvio02");
    ASSERT_TRUE(hwnd);
    // The window that has just been shown, and then repainted, paints its white background.
    EXPECT_TRUE(AllWhite(CaptureClientUntil(hwnd, AllWhite)));
    CoverAndUncover(hwnd);
    SetWindowPos(hwnd, NULL, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(AllWhite(CaptureClientUntil(hwnd, AllWhite)));
    EXPECT_FALSE(HasModule(program.Handle(), L"melviolib.dll"));
    ASSERT_TRUE(program.IsRunning());

    RequestClose(hwnd);
    MessageBoxInfo box = WaitForCloseQuestion(program.Pid(), hwnd);
    ASSERT_TRUE(box.hwnd);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace

// Without the library: the warning, then the question, both before the window is ever shown.
class Melvio02WithoutLibrary : public testing::TestWithParam<int> {};

TEST_P(Melvio02WithoutLibrary, WarnsThenAsks)
{
    StartedInOwnFolder started;
    Program& program = *started.program;
    MessageBoxInfo warning = WaitForLibraryWarning(program.Pid());
    ASSERT_TRUE(warning.hwnd);
    ASSERT_TRUE(AnswerMessageBox(warning.hwnd, IDOK));

    MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), HiddenMainWindow(program.Pid()));
    ASSERT_TRUE(question.hwnd);
    EXPECT_FALSE(MainWindowShown(program.Pid()));
    ASSERT_TRUE(started.probe.Attached());
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, GetParam()));

    if (GetParam() == IDYES) {
        EXPECT_EQ(program.WaitExit(), 0u);
        EXPECT_FALSE(MainWindowShown(program.Pid()));
    } else {
        ExpectBlankWindowThatCloses(program);
    }
    std::vector<DWORD> exceptions = started.probe.Exceptions();
    EXPECT_TRUE(exceptions.empty()) << "first exception 0x" << std::hex << exceptions[0];
}

INSTANTIATE_TEST_SUITE_P(Answer, Melvio02WithoutLibrary, testing::Values(IDYES, IDNO),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == IDYES ? "Yes" : "No";
                         });

// A library of that name without MyTextOut: freed again, and only the question is asked.
class Melvio02WithoutExport : public testing::TestWithParam<int> {};

TEST_P(Melvio02WithoutExport, OnlyAsks)
{
    StartedInOwnFolder started(L"melviolib_without_export.dll");
    Program& program = *started.program;
    MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), NULL);
    ASSERT_TRUE(question.hwnd);
    EXPECT_EQ(question.owner, HiddenMainWindow(program.Pid()));
    EXPECT_FALSE(MainWindowShown(program.Pid()));
    ASSERT_TRUE(started.probe.Attached());
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, GetParam()));

    if (GetParam() == IDYES)
        EXPECT_EQ(program.WaitExit(), 0u);
    else
        ExpectBlankWindowThatCloses(program);
    std::vector<DWORD> exceptions = started.probe.Exceptions();
    EXPECT_TRUE(exceptions.empty()) << "first exception 0x" << std::hex << exceptions[0];
}

INSTANTIATE_TEST_SUITE_P(Answer, Melvio02WithoutExport, testing::Values(IDYES, IDNO),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == IDYES ? "Yes" : "No";
                         });

// Where the library is found: beside the program and in the system directory, whether
// LoadLibraryExW takes its search flags as here or refuses them as Windows 7 without update
// KB2533623 does (the program then loads it from the same places by full path).
struct Place {
    const char* name;
    bool refused;          // LoadLibraryExW refuses the search flags
    bool systemDirectory;  // the library is in the system directory, not beside the program
};

void PrintTo(const Place& place, std::ostream* os)
{
    *os << place.name;
}

class Melvio02FindsTheLibrary : public testing::TestWithParam<Place> {};

TEST_P(Melvio02FindsTheLibrary, AndDrawsTheLine)
{
    const Place& place = GetParam();
    std::unique_ptr<LibraryInSystemDirectory> inSystem;
    if (place.systemDirectory) {
        inSystem = std::make_unique<LibraryInSystemDirectory>();
        ASSERT_TRUE(inSystem->Placed()) << "cannot put melviolib.dll in the system directory";
    }
    std::vector<StandIn> standIns;
    if (place.refused)
        standIns.push_back(StandIn::LoadLibraryExWithoutSearchFlags);
    StartedInOwnFolder started(place.systemDirectory ? L"" : L"melviolib.dll", standIns);
    Program& program = *started.program;
    HWND hwnd = program.MainWindow(L"melvio02");
    ASSERT_TRUE(hwnd) << DescribeWindows(program.Pid());
    Pixels expected = ExpectedText(ClientSize(hwnd));
    EXPECT_TRUE(CaptureClientUntil(hwnd, [&](const Pixels& p) { return p == expected; }) ==
                expected);
    EXPECT_TRUE(HasModule(program.Handle(), L"melviolib.dll"));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));
}

INSTANTIATE_TEST_SUITE_P(Places, Melvio02FindsTheLibrary,
                         testing::Values(Place{"SystemDirectory", false, true},
                                         Place{"BesideWhenFlagsRefused", true, false},
                                         Place{"SystemDirectoryWhenFlagsRefused", true, true}),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

// A melviolib.dll in the current directory is not the program's: it must not be loaded, also
// when LoadLibraryExW refuses its search flags (the parameter). The program stands alone in its
// folder and starts in another that holds a working library.
class Melvio02CurrentDirectory : public testing::TestWithParam<bool> {};

TEST_P(Melvio02CurrentDirectory, IgnoresTheLibraryThere)
{
    const bool refused = GetParam();
    TempDir programFolder, currentFolder;
    programFolder.CopyBuilt(L"melvio02.exe");
    currentFolder.CopyBuilt(L"melviolib.dll");
    Probe probe({}, refused ? std::vector{StandIn::LoadLibraryExWithoutSearchFlags}
                            : std::vector<StandIn>{});
    Program program(L"melvio02", {.exePath = programFolder.File(L"melvio02.exe"),
                                  .workDir = currentFolder.Path(),
                                  .probe = &probe});
    ASSERT_TRUE(probe.Attached());

    MessageBoxInfo warning = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(warning.hwnd) << "the library was loaded; windows:"
                              << DescribeWindows(program.Pid());
    EXPECT_EQ(warning.text, L"dll読み込み失敗");
    EXPECT_FALSE(HasModule(program.Handle(), L"melviolib.dll"));
    ASSERT_TRUE(AnswerMessageBox(warning.hwnd, IDOK));
    MessageBoxInfo question = WaitForCloseQuestion(program.Pid(), warning.owner);
    ASSERT_TRUE(question.hwnd);
    ASSERT_TRUE(AnswerMessageBox(question.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SearchFlags, Melvio02CurrentDirectory, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Refused" : "Taken";
                         });

}  // namespace melvio02_test
