// cuzzet01 printing its page to the run's printer (scripts/services.d/cups.sh), and the page
// that came out.
#include "controls.h"
#include "gallery.h"
#include "popup.h"
#include "printing/cuzzet01_view.h"

#include <gtest/gtest.h>

using namespace cuzzet01_view;
using namespace gallery;
using namespace harness;

TEST(printing, cuzzet01)
{
    // Declared before the program, so it outlives it: locals are destroyed in reverse order. The
    // assertion on the folder comes before the start, so a run without a printer launches nothing.
    PrintJobs jobs;
    ASSERT_NE(jobs.Dir(), L"") << "the run has no printer (scripts/services.d/cups.sh)";
    Program program(L"cuzzet01");
    HWND main = program.MainWindow(L"cuzzet01");
    ASSERT_TRUE(main);

    // Alt+F, as the keyboard would open the menu.
    HWND menu = OpenBarMenu(main, L'F');
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    MadeBy({"cuzzet01.rc: POPUP \"ファイル(&F)\""});
    ShotStill(L"ファイル(&F): 印刷(&P) and 終了(&X)", {main, menu});
    // Cancels the menu without choosing a command. The message is only posted, so the wait after
    // it is needed: the print command must not arrive while the menu is still open.
    PostMessageW(main, WM_CANCELMODE, 0, 0);
    ASSERT_TRUE(WaitPopupMenuClosed(program.Pid()));

    PostCommand(main, IDM_PRINT);
    HWND dialog = WaitForPrintDialog(program.Pid(), main);
    ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
    ASSERT_EQ(ControlText(dialog, cmb4), L"PDF");
    ASSERT_EQ(ControlText(dialog, edt3), L"1");  // copies
    ASSERT_FALSE(IsWindowEnabled(GetDlgItem(dialog, rad3)));  // pages from, to
    MadeBy({"cuzzet01.cpp: case IDM_PRINT:", "cuzzet01.cpp: pd.Flags =",
            "cuzzet01.cpp: static BOOL ChoosePrinter"});
    ShotStill(L"印刷(&P): the print dialog, on the printer PDF, one copy, no page range",
              {main, dialog});
    // The same WM_COMMAND that a press of OK sends: IDOK in the low word, and 0, which is
    // BN_CLICKED, in the high word.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);

    std::vector<std::wstring> printed;
    ASSERT_TRUE(jobs.WaitForPagePicture(printed, 30s)) << "no job reached the printer";
    // Exactly one picture is required, which also makes the printed[0] below valid.
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(printed[0].substr(0, 4), L"Test") << "cups-pdf names the file after the job";
    // Red ink on the page: the lines.
    Pixels page = ReadPpm(jobs.PagePicture(printed[0]));
    // Counts red pixels over the whole page. One is enough to pass: neither the number of lines
    // nor their places are checked here, only pictured.
    int red = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            red += IsRed(page.At(x, y));
    ASSERT_GT(red, 0) << "no red on the page";
    MadeBy({"cuzzet01.cpp: static const WCHAR szDocName[]", "cuzzet01.cpp: StartDocW(pd.hDC, &di);",
            "cuzzet01.cpp: for (int i = 0; i < 10; i++) {"});
    ShotFile(L"The page of the job Test: ten red lines of ここが印刷されます (100 dpi)",
             jobs.PagePicture(printed[0]));

    // 終了(&X) closes at once: the program asks nothing.
    PostCommand(main, IDM_EXIT);
    ASSERT_EQ(program.WaitExit(), 0u);
}
