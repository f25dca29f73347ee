// What melvio02 frees between the answer Yes to its close question and the end of its window,
// seen in its recorded calls (probe.h): the text-output library it loaded, exactly once, after
// Yes and before DestroyWindow, and never on No.
#include "harness.h"
#include "probe.h"

#include <gtest/gtest.h>

namespace melvio02_cleanup_test {

using namespace harness;

namespace {

const std::vector<std::string> kLibraryCalls = {
    "LoadLibraryW", "LoadLibraryExW", "GetProcAddress", "FreeLibrary", "MessageBoxW",
    "DestroyWindow"};

// The program's loads of melviolib.dll; the runtime's own loads of other libraries aside.
std::vector<Call> LibraryLoads(const Probe& probe)
{
    std::vector<Call> loads;
    for (const Call& call : probe.Calls())
        if ((call.function == "LoadLibraryW" || call.function == "LoadLibraryExW") &&
            lstrcmpiW(call.text.c_str(), L"melviolib.dll") == 0)
            loads.push_back(call);
    return loads;
}

std::vector<Call> FreesOf(const Probe& probe, UINT64 library)
{
    std::vector<Call> frees;
    for (const Call& call : probe.Calls("FreeLibrary"))
        if (call.args[0] == library)
            frees.push_back(call);
    return frees;
}

}  // namespace

TEST(Melvio02Cleanup, Melvio02FreesTheLibraryOnceAfterYesAndBeforeDestroyWindow)
{
    Probe probe(kLibraryCalls);
    Program program(L"melvio02", {.probe = &probe});
    ASSERT_TRUE(probe.Attached());
    HWND hwnd = program.MainWindow(L"melvio02");
    ASSERT_TRUE(hwnd);
    std::vector<Call> loads = LibraryLoads(probe);
    ASSERT_EQ(loads.size(), 1u);
    UINT64 library = loads[0].result;
    ASSERT_NE(library, 0u);

    AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", IDNO, BoxIcon::None);
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(FreesOf(probe, library).empty()) << "freed although the answer was No";

    AnswerCloseQuestion(program.Pid(), hwnd, L"終了確認", IDYES, BoxIcon::None);
    ASSERT_EQ(program.WaitExit(), 0u);

    std::vector<Call> frees = FreesOf(probe, library);
    ASSERT_EQ(frees.size(), 1u) << "times the library was freed";
    std::vector<Call> boxes = probe.Calls("MessageBoxW");
    ASSERT_EQ(boxes.size(), 2u);
    std::vector<Call> destroyed = probe.Calls("DestroyWindow");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].args[0], AsWord(hwnd));
    EXPECT_TRUE(boxes[1].Before(frees[0])) << "freed before the answer Yes";
    EXPECT_TRUE(frees[0].Before(destroyed[0])) << "freed after DestroyWindow had begun";
}

TEST(Melvio02Cleanup, Melvio02FreesALibraryWithoutMyTextOutOnceBeforeItAsks)
{
    // melvio02.exe in a folder of its own, beside a melviolib.dll that lacks MyTextOut.
    TempDir folder;
    folder.CopyBuilt(L"melvio02.exe");
    folder.CopyBuilt(L"melviolib_without_export.dll", L"melviolib.dll");
    Probe probe(kLibraryCalls);
    Program program(L"melvio02", {.exePath = folder.File(L"melvio02.exe"), .probe = &probe});
    ASSERT_TRUE(probe.Attached());

    // The question comes while the window is being created, owned by the window not yet shown.
    MessageBoxInfo box = WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"終了確認");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDYES));
    ASSERT_EQ(program.WaitExit(), 0u);

    std::vector<Call> loads = LibraryLoads(probe);
    ASSERT_EQ(loads.size(), 1u);
    UINT64 library = loads[0].result;
    ASSERT_NE(library, 0u);
    std::vector<Call> lookups = probe.Calls("GetProcAddress");
    const Call* lookup = nullptr;
    for (const Call& call : lookups)
        if (call.args[0] == library)
            lookup = &call;
    ASSERT_TRUE(lookup);
    EXPECT_EQ(lookup->text, L"MyTextOut");
    EXPECT_EQ(lookup->result, 0u);
    // Freed at once when the function was missing, and not again after Yes.
    std::vector<Call> frees = FreesOf(probe, library);
    ASSERT_EQ(frees.size(), 1u) << "times the library was freed";
    std::vector<Call> boxes = probe.Calls("MessageBoxW");
    ASSERT_EQ(boxes.size(), 1u) << "only the question";
    EXPECT_TRUE(lookup->Before(frees[0]));
    EXPECT_TRUE(frees[0].Before(boxes[0])) << "freed after the question was asked";
}

}  // namespace melvio02_cleanup_test
