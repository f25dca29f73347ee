// quillom starts Winsock with the version typed into "MYSTARTUP", draws six lines of what it
// reported at x = 10, y = 20 to 120, and keeps its last report when a start-up is refused or
// the dialog is cancelled.
#include "controls.h"
#include "harness.h"
#include "network/quillom_view.h"
#include "quillom/winsock_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quillom_test {

using namespace harness;
using namespace quillom_view;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const wchar_t kTitle[] = L"ミルテアWindowsプログラミング";

struct Requested {
    std::wstring major, minor;
};

WORD VersionWord(const Requested& r)
{
    return MAKEWORD((BYTE)_wtoi(r.major.c_str()), (BYTE)_wtoi(r.minor.c_str()));
}

// The six lines the test itself gets from the platform for the same version; empty when the
// platform refuses it.
std::vector<std::string> PlatformLines(WORD version)
{
    WSADATA data;
    if (WSAStartup(version, &data) != 0)
        return {};
    WSACleanup();
    WinsockReport report = {};
    WriteReportLines(&data, &report);
    return std::vector<std::string>(report.szLine, report.szLine + REPORT_LINES);
}

// The lines as the program draws them: the window DC's default font, black on opaque white.
Pixels ExpectedReport(SIZE client, const std::vector<std::string>& lines)
{
    return Render(client.cx, client.cy, [&](HDC dc) {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        for (size_t i = 0; i < lines.size(); ++i)
            TextOutA(dc, 10, 20 + 20 * (int)i, lines[i].c_str(), (int)lines[i].size());
    });
}

class Quillom : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = program_.MainWindow(L"quillom");
        ASSERT_TRUE(main_);
    }

    // Opens "MYSTARTUP" from the menu; checks that it opens empty at the client's corner.
    HWND OpenStartupDialog()
    {
        PostCommand(main_, kStartup);
        HWND dialog = WaitForDialog(program_.Pid(), L"WSAStartup");
        EXPECT_TRUE(dialog) << DescribeWindows(program_.Pid());
        if (!dialog)
            return NULL;
        EXPECT_EQ(WindowText(GetDlgItem(dialog, kMajor)), L"");
        EXPECT_EQ(WindowText(GetDlgItem(dialog, kMinor)), L"");
        // Not centred: its client area starts at the main window's client corner.
        POINT corner = {0, 0}, dialogCorner = {0, 0};
        ClientToScreen(main_, &corner);
        ClientToScreen(dialog, &dialogCorner);
        EXPECT_EQ(dialogCorner.x, corner.x);
        EXPECT_EQ(dialogCorner.y, corner.y);
        EXPECT_FALSE(IsWindowEnabled(main_));
        return dialog;
    }

    // Types a version into the dialog and presses `button`; waits until the dialog is gone.
    void Request(const Requested& r, int button = IDOK)
    {
        HWND dialog = OpenStartupDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(SetText(GetDlgItem(dialog, kMajor), r.major));
        ASSERT_TRUE(SetText(GetDlgItem(dialog, kMinor), r.minor));
        PostCommand(dialog, button);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    }

    // Waits until the client area shows exactly `lines`.
    bool Shows(const std::vector<std::string>& lines)
    {
        Pixels expected = ExpectedReport(ClientSize(main_), lines);
        return CaptureClientUntil(main_, [&](const Pixels& p) { return p == expected; }) ==
               expected;
    }

    Program program_{L"quillom"};
    HWND main_ = NULL;
};

}  // namespace

TEST(QuillomReport, LinesNeverOutgrowTheirBuffers)
{
    WSADATA data = {};
    data.wVersion = MAKEWORD(2, 1);
    data.wHighVersion = MAKEWORD(2, 2);
    memset(data.szDescription, 'D', sizeof(data.szDescription) - 1);
    memset(data.szSystemStatus, 'S', sizeof(data.szSystemStatus) - 1);
    data.iMaxSockets = 65535;
    data.iMaxUdpDg = 65535;
    struct {
        WinsockReport report;
        char guard[64];
    } record;
    memset(&record, '#', sizeof(record));
    WriteReportLines(&data, &record.report);

    const char* prefixes[] = {"wVersion = 2.1", "wHighVersion = 2.2", "szDescription = DDD",
                              "szSystemStatus = SSS", "iMaxSockets = 65535", "iMaxUdpDg = 65535"};
    for (int i = 0; i < REPORT_LINES; ++i) {
        const char* line = record.report.szLine[i];
        EXPECT_LT(strnlen(line, REPORT_LINE_SIZE), (size_t)REPORT_LINE_SIZE) << "line " << i;
        EXPECT_EQ(strncmp(line, prefixes[i], strlen(prefixes[i])), 0) << line;
    }
    EXPECT_EQ(strlen(record.report.szLine[2]), 127u);
    EXPECT_EQ(strlen(record.report.szLine[3]), 127u);
    EXPECT_EQ(std::string(record.guard, sizeof(record.guard)), std::string(64, '#'));
}

TEST(QuillomReport, VersionsShowLowByteDotHighByte)
{
    WSADATA data = {};
    data.wVersion = 0x0201;  // 1.2
    data.wHighVersion = 0x0302;  // 2.3
    data.iMaxSockets = (unsigned short)40000;
    WinsockReport report = {};
    WriteReportLines(&data, &report);
    EXPECT_STREQ(report.szLine[0], "wVersion = 1.2");
    EXPECT_STREQ(report.szLine[1], "wHighVersion = 2.3");
    EXPECT_STREQ(report.szLine[4], "iMaxSockets = 40000");  // unsigned, not -25536
}

TEST_F(Quillom, MainWindowIsBlankUntilTheFirstReport)
{
    Pixels shown = CaptureClient(main_);
    EXPECT_EQ(shown.CountNot({0, 0, shown.Width(), shown.Height()}, kWhite), 0);
}

TEST(QuillomMenu, HoldsStartupSeparatorAndExit)
{
    ExpectMenu(ReadMenu(ProgramPath(L"quillom"), L"MYMENU"),
               {{L"ファイル(&F)",
                 MF_POPUP,
                 0,
                 {{L"WSAStartup...", 0, kStartup, {}},
                  {L"", 0, 0, {}},  // a separator
                  {L"終了(&X)...", 0, kExit, {}}}}});
}

TEST_F(Quillom, Version11ShowsSixLinesAtTheirPlaces)
{
    Request({L"1", L"1"});
    std::vector<std::string> lines = PlatformLines(MAKEWORD(1, 1));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "wVersion = 1.1");
    EXPECT_TRUE(Shows(lines));

    // Each line has ink in its own band and nothing lies outside the bands.
    Pixels shown = CaptureClient(main_);
    TEXTMETRICW tm;
    HDC dc = GetDC(NULL);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(NULL, dc);
    ASSERT_LE(tm.tmHeight, 20);
    RECT ink = shown.InkBounds(kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 120 + tm.tmHeight);
    for (int i = 0; i < 6; ++i) {
        int top = 20 + 20 * i;
        EXPECT_GT(shown.CountNot({10, top, shown.Width(), top + tm.tmHeight}, kWhite), 20)
            << "line " << i;
        EXPECT_EQ(shown.CountNot({0, top + tm.tmHeight, shown.Width(), top + 20}, kWhite), 0)
            << "below line " << i;
    }
}

TEST_F(Quillom, OtherVersionsShowWhatThePlatformGives)
{
    // Only the low 8 bits of each field count: 257.1 asks for 1.1.
    for (Requested r : {Requested{L"2", L"2"}, Requested{L"257", L"1"}, Requested{L"1", L"0"}}) {
        SCOPED_TRACE(testing::PrintToString(r.major + L"." + r.minor));
        std::vector<std::string> lines = PlatformLines(VersionWord(r));
        ASSERT_FALSE(lines.empty()) << "the platform refuses this version itself";
        Request(r);
        EXPECT_TRUE(Shows(lines));
    }
}

TEST_F(Quillom, RefusedVersionsReportAndKeepThePreviousLines)
{
    Request({L"1", L"1"});
    std::vector<std::string> lines = PlatformLines(MAKEWORD(1, 1));
    ASSERT_TRUE(Shows(lines));
    // 256 is 0 in 8 bits, and empty fields ask for 0 too: version 0.0 is refused.
    for (Requested r : {Requested{L"0", L"0"}, Requested{L"256", L"0"}, Requested{L"", L""}}) {
        SCOPED_TRACE(testing::PrintToString(r.major + L"." + r.minor));
        ASSERT_TRUE(PlatformLines(VersionWord(r)).empty());
        Request(r);
        MessageBoxInfo box = WaitForMessageBox(program_.Pid());
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
        EXPECT_EQ(box.text, L"WSAStartup関数失敗");
        EXPECT_EQ(box.title, kTitle);
        EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.owner, main_);
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
        CoverAndUncover(main_);
        EXPECT_TRUE(Shows(lines));
    }
}

TEST_F(Quillom, CancelChangesNothingAndTheDialogOpensEmptyAgain)
{
    // Cancelled before any report: still blank, nothing asked of Winsock (0.0 would be refused).
    Request({L"0", L"0"}, IDCANCEL);
    EXPECT_TRUE(NoMessageBox(program_.Pid()));
    EXPECT_TRUE(Shows({}));

    Request({L"1", L"1"});
    std::vector<std::string> lines = PlatformLines(MAKEWORD(1, 1));
    ASSERT_TRUE(Shows(lines));
    Request({L"0", L"0"}, IDCANCEL);  // opens empty again after a report
    EXPECT_TRUE(NoMessageBox(program_.Pid()));
    CoverAndUncover(main_);
    EXPECT_TRUE(Shows(lines));
}

// "終了(&X)..." asks the shell's close question of its own; No keeps the program.
TEST_F(Quillom, ExitAsksAndNoKeepsTheProgram)
{
    for (int answer : {IDNO, IDYES}) {
        PostCommand(main_, kExit);
        MessageBoxInfo box = WaitForCloseQuestion(program_.Pid(), main_, L"確認");
        ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
        ASSERT_TRUE(AnswerMessageBox(box.hwnd, answer));
        if (answer == IDNO) {
            EXPECT_TRUE(Barrier(main_));
            EXPECT_TRUE(program_.IsRunning());
        }
    }
    EXPECT_EQ(program_.WaitExit(), 0u);
}

}  // namespace quillom_test
