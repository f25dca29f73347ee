// cuzzet01 prints one page of ten red lines through the common print dialog, to the test run's
// printer (cuzzet01_view.h).
#include "harness.h"
#include "printing/cuzzet01_view.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <winspool.h>

namespace cuzzet01_test {

using namespace cuzzet01_view;
using namespace harness;

namespace {

const int kPictureDpi = 300;

bool IsDark(COLORREF c)
{
    return GetRValue(c) < 128;
}

// The page as the program should lay it out on this printer, in printer dots.
struct PageGeometry {
    int dpiX, dpiY;
    int offsetX, offsetY;  // of the printable area on the paper
    int lineHeight;        // tmHeight of the printer's default font
    int firstInk;          // from a line's start to the ink of its first character, "こ"
};

bool MeasureDefaultPrinter(PageGeometry& g, std::wstring& name)
{
    WCHAR printer[256];
    DWORD size = 256;
    if (!GetDefaultPrinterW(printer, &size))
        return false;
    name = printer;
    HDC dc = CreateDCW(NULL, printer, NULL, NULL);
    if (dc == NULL)
        return false;
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    GLYPHMETRICS gm;
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    DWORD measured = GetGlyphOutlineW(dc, L'こ', GGO_METRICS, &gm, 0, NULL, &identity);
    g = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY),
         GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY), tm.tmHeight,
         gm.gmptGlyphOrigin.x};
    DeleteDC(dc);
    return measured != GDI_ERROR;
}

LRESULT SendTo(HWND hwnd, UINT msg)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(hwnd, msg, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return (LRESULT)result;
}

class Cuzzet01 : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(jobs.Dir().empty()) << "PRINT_PDF_DIR is not set: run through scripts/test.sh";
        hwnd = program.MainWindow(L"cuzzet01");
        ASSERT_TRUE(hwnd);
    }

    PrintJobs jobs;  // the jobs printed while the test runs
    Program program{L"cuzzet01"};
    HWND hwnd = NULL;
};

}  // namespace

// The one check of the menu as the file carries it: ファイル(&F) with 印刷(&P), a separator and
// 終了(&X), bound to the commands the other tests send.
TEST(Cuzzet01Menu, FileMenuOffersPrintAndExit)
{
    ExpectMenu(ReadMenu(ProgramPath(L"cuzzet01"), L"MYMENU"),
               {{L"ファイル(&F)",
                 MF_POPUP,
                 0,
                 {{L"印刷(&P)", 0, IDM_PRINT, {}}, {L"", 0, 0, {}}, {L"終了(&X)", 0, IDM_EXIT, {}}}}});
}

TEST_F(Cuzzet01, ExitCommandClosesAtOnce)
{
    PostCommand(hwnd, IDM_EXIT);
    EXPECT_TRUE(NoMessageBox(program.Pid(), 300ms));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST_F(Cuzzet01, OtherCommandsDoNothing)
{
    PostCommand(hwnd, 104);
    PostCommand(hwnd, 101);
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 300ms));
    EXPECT_EQ(TopLevelWindows(program.Pid(), L"#32770").size(), 0u);
    EXPECT_TRUE(program.IsRunning());
}

// The dialog offers one copy, no page range, no selection and no print-to-file box; Cancel
// prints nothing, and OK then prints exactly one job: the page of ten red lines.
TEST_F(Cuzzet01, CancelPrintsNothingAndOkPrintsTenRedLines)
{
    PageGeometry g = {};
    std::wstring printer;
    ASSERT_TRUE(MeasureDefaultPrinter(g, printer)) << "no default printer";
    EXPECT_EQ(printer, L"PDF");

    PostCommand(hwnd, IDM_PRINT);
    HWND dlg = WaitForPrintDialog(program.Pid(), hwnd);
    ASSERT_TRUE(dlg) << DescribeWindows(program.Pid());
    EXPECT_FALSE(IsWindowEnabled(hwnd)) << "the dialog is modal to the main window";
    EXPECT_EQ(WindowText(GetDlgItem(dlg, edt3)), L"1");
    EXPECT_EQ(SendTo(GetDlgItem(dlg, rad1), BM_GETCHECK), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, rad2))) << "selection";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, rad3))) << "page range";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, edt1))) << "from page";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, edt2))) << "to page";
    HWND toFile = GetDlgItem(dlg, chx1);
    EXPECT_TRUE(toFile == NULL || !IsWindowVisible(toFile)) << "print to file";

    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dlg); }));
    ASSERT_TRUE(Barrier(hwnd));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 300ms));

    PostCommand(hwnd, IDM_PRINT);
    dlg = WaitForPrintDialog(program.Pid(), hwnd);
    ASSERT_TRUE(dlg) << DescribeWindows(program.Pid());
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dlg); }));
    ASSERT_TRUE(Barrier(hwnd));

    std::vector<std::wstring> printed;
    ASSERT_TRUE(jobs.WaitForPagePicture(printed, 30s)) << "no job reached the printer";
    // The printer takes its jobs in turn: a job of the Cancel would be there before the page of
    // the OK's.
    ASSERT_EQ(printed.size(), 1u) << "Cancel made a job, or OK more than one";
    std::wstring job = printed[0];
    // cups-pdf names the file after the job.
    EXPECT_EQ(job.substr(0, 4), L"Test");

    // One page, in a document titled after the job.
    std::string pdf = ReadFileBytes(jobs.Pdf(job));
    EXPECT_TRUE(pdf.find("/Title(Test)") != std::string::npos ||
                pdf.find("/Title (Test)") != std::string::npos);
    size_t pages = 0;
    for (size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
        size_t name = pdf.find_first_not_of(" \r\n", at + 5);
        if (pdf.compare(name, 5, "/Page") == 0 && pdf.compare(name, 6, "/Pages") != 0)
            ++pages;
    }
    EXPECT_EQ(pages, 1u);

    Pixels page = ReadPpm(jobs.PagePicture(job));
    ASSERT_GT(page.Width(), 0);
    // Printer dots to picture pixels.
    auto px = [&](int dots) { return MulDiv(dots, kPictureDpi, g.dpiX); };
    auto py = [&](int dots) { return MulDiv(dots, kPictureDpi, g.dpiY); };
    // Where the ink of each line begins: 10 dots in, and the first character's own margin.
    int left = px(g.offsetX + 10 + g.firstInk);
    int lineHeight = py(g.lineHeight);
    ASSERT_GE(lineHeight, 4) << "line height " << g.lineHeight << " dots at " << g.dpiY << " dpi";

    int redTotal = 0, dark = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            redTotal += IsRed(page.At(x, y));
            dark += IsDark(page.At(x, y));
        }
    EXPECT_EQ(dark, 0) << "ink that is not red";

    // Every red pixel lies in one of the ten line cells, and each cell holds a line of text that
    // starts at the left margin, within a pixel of the picture.
    int redInLines = 0;
    for (int i = 0; i < 10; ++i) {
        int top = py(g.offsetY + 30 + i * g.lineHeight);
        int bottom = py(g.offsetY + 30 + (i + 1) * g.lineHeight);
        RECT cell = {0, top - 1, page.Width(), bottom + 1};
        int red = 0, inkLeft = page.Width(), inkRight = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = 0; x < page.Width(); ++x)
                if (IsRed(page.At(x, y))) {
                    ++red;
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        redInLines += red;
        EXPECT_GT(red, 9 * 4) << "line " << i << " at y " << top;
        EXPECT_NEAR(inkLeft, left, 1) << "line " << i;
        EXPECT_GT(inkRight - inkLeft, 9 * lineHeight / 2) << "line " << i << ": nine characters";
    }
    EXPECT_GT(redTotal, 0);
    EXPECT_LE(redTotal - redInLines, redTotal / 100) << "red ink outside the ten lines";
    if (HasFailure())
        page.SaveBmp(jobs.Pdf(job) + L"-seen.bmp");

    EXPECT_TRUE(program.IsRunning());
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

}  // namespace cuzzet01_test
