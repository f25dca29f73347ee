// lobbrin01: a right click in the client area offers to move the program into the notification
// area; there its icon's right-click menu brings the window back or ends the program, and no
// icon outlives the program.
#include "controls.h"
#include "harness.h"
#include "menus/lobbrin01_view.h"
#include "popup.h"
#include "probe_checks.h"
#include "resources.h"
#include "tray.h"

#include <commctrl.h>
#include <shellapi.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace lobbrin01_test {

using namespace harness;
using namespace lobbrin01_view;

namespace {

RECT WindowRect(HWND hwnd)
{
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// Starts the program and checks that no icon is there yet.
HWND Start(Program& program)
{
    HWND hwnd = program.MainWindow(L"lobbrin01");
    EXPECT_FALSE(TrayIconShown()) << "an icon was there before the program put one";
    return hwnd;
}

// Sends the program into the notification area by its command.
testing::AssertionResult IntoTrayByCommand(HWND hwnd)
{
    PostCommand(hwnd, kToTray);
    // The icon comes first, then the window hides.
    if (!WaitFor(TrayIconShown))
        return testing::AssertionFailure() << "no icon in the notification area";
    if (!WaitFor([&] { return !IsWindowVisible(hwnd); }))
        return testing::AssertionFailure() << "the window stays";
    return testing::AssertionSuccess();
}

// Starts the program and sends it into the notification area by its command.
HWND StartInTray(Program& program)
{
    HWND hwnd = Start(program);
    if (hwnd == NULL)
        return NULL;
    EXPECT_TRUE(IntoTrayByCommand(hwnd));
    return hwnd;
}

// The client-area menu, opened by a right click at client (x, y), opens there; its first item,
// "タスクトレイに入れる(&R)", chosen by its mnemonic, hides the window and shows the icon.
void IntoTrayByMenu(Program& program, HWND hwnd, int x, int y)
{
    POINT at = {x, y};
    ClientToScreen(hwnd, &at);
    HWND menu = OpenContextMenu(hwnd, x, y);
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    RECT rc = WindowRect(menu);
    EXPECT_EQ(rc.left, at.x);
    EXPECT_EQ(rc.top, at.y);
    ASSERT_TRUE(PickFromMenu(hwnd, 'R')) << DescribeWindows(program.Pid());
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(hwnd); })) << "the window stays";
    ASSERT_TRUE(WaitFor(TrayIconShown)) << "no icon in the notification area";
}

// A tooltip's TOOLINFOW as a process of that pointer size lays it out: Wine's taskbar is a
// 64-bit process, which the i686 tests read too.
template <typename Pointer>
struct ToolInfo {
    UINT cbSize;
    UINT uFlags;
    Pointer hwnd;
    Pointer uId;
    RECT rect;
    Pointer hinst;
    Pointer lpszText;
    Pointer lParam;
    Pointer lpReserved;
};

// The texts of the tooltips of the process, read through memory of its own.
template <typename Pointer>
std::vector<std::wstring> TooltipTexts(HANDLE process, DWORD pid)
{
    std::vector<std::wstring> texts;
    using Info = ToolInfo<Pointer>;
    const size_t textChars = 256;
    BYTE* remote = (BYTE*)VirtualAllocEx(process, NULL, sizeof(Info) + textChars * 2,
                                         MEM_COMMIT, PAGE_READWRITE);
    if (remote == NULL)
        return texts;
    WCHAR* remoteText = (WCHAR*)(remote + sizeof(Info));
    auto ask = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
        return result;
    };
    for (HWND tip : TopLevelWindows(pid, TOOLTIPS_CLASSW, false)) {
        DWORD_PTR count = ask(tip, TTM_GETTOOLCOUNT, 0, 0);
        for (DWORD_PTR i = 0; i < count; ++i) {
            Info ti = {};
            ti.cbSize = sizeof(ti);
            WriteProcessMemory(process, remote, &ti, sizeof(ti), NULL);
            if (!ask(tip, TTM_ENUMTOOLSW, i, (LPARAM)remote))
                continue;
            ReadProcessMemory(process, remote, &ti, sizeof(ti), NULL);
            ti.lpszText = (Pointer)(UINT_PTR)remoteText;
            WCHAR text[textChars] = L"";
            WriteProcessMemory(process, remoteText, text, sizeof(text), NULL);
            WriteProcessMemory(process, remote, &ti, sizeof(ti), NULL);
            ask(tip, TTM_GETTEXTW, textChars, (LPARAM)remote);
            ReadProcessMemory(process, remoteText, text, sizeof(text), NULL);
            text[textChars - 1] = 0;
            texts.push_back(text);
        }
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return texts;
}

// The texts of the taskbar's tooltips.
std::vector<std::wstring> TaskbarTooltips()
{
    std::vector<std::wstring> texts;
    HWND tray = FindWindowW(L"Shell_TrayWnd", NULL);
    DWORD pid = 0;
    GetWindowThreadProcessId(tray, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_OPERATION |
                                     PROCESS_VM_READ | PROCESS_VM_WRITE,
                                 FALSE, pid);
    if (process == NULL)
        return texts;
    texts = Is64BitProcess(process) ? TooltipTexts<UINT64>(process, pid)
                                    : TooltipTexts<UINT32>(process, pid);
    CloseHandle(process);
    return texts;
}

// The calls that show and remove the icon and end the window, and those of the pop-up menus.
std::vector<std::string> TrayCalls()
{
    std::vector<std::string> calls = PopupMenuCalls();
    calls.insert(calls.end(), {"Shell_NotifyIconW", "DestroyWindow"});
    return calls;
}

// The program's icon operations in order, as "ADD" and "DELETE"; each names the main window's
// icon 300, and an ADD describes it in full.
std::vector<std::string> IconOperations(const Probe& probe, HWND hwnd)
{
    std::vector<std::string> operations;
    for (const Call& call : probe.Calls("Shell_NotifyIconW")) {
        SCOPED_TRACE(operations.size());
        EXPECT_EQ(call.details[1], AsWord(hwnd)) << "hWnd";
        EXPECT_EQ(call.details[2], (UINT64)kTrayIcon) << "uID";
        if (call.args[0] == NIM_ADD) {
            operations.push_back("ADD");
            EXPECT_EQ(call.details[0], sizeof(NOTIFYICONDATAW)) << "cbSize";
            EXPECT_EQ(call.details[3], (UINT64)(NIF_MESSAGE | NIF_ICON | NIF_TIP)) << "uFlags";
            EXPECT_EQ(call.details[4], (UINT64)kTrayCallback) << "uCallbackMessage";
            EXPECT_NE(call.details[5], 0u) << "hIcon";
            EXPECT_EQ(call.text, L"ミルテアタスクトレイ") << "szTip";
        } else {
            operations.push_back(call.args[0] == NIM_DELETE ? "DELETE" : "OTHER");
        }
    }
    return operations;
}

// Closing from the notification area: the one icon added was removed once, before the main
// window was destroyed.
void ExpectIconRemovedBeforeTheWindowWent(const Probe& probe, HWND hwnd)
{
    EXPECT_EQ(IconOperations(probe, hwnd), (std::vector<std::string>{"ADD", "DELETE"}));
    std::vector<Call> icon = probe.Calls("Shell_NotifyIconW");
    std::vector<Call> destroyed = probe.Calls("DestroyWindow");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].args[0], AsWord(hwnd));
    ASSERT_EQ(icon.size(), 2u);
    EXPECT_TRUE(icon[1].Before(destroyed[0])) << "the icon was removed after the window went";
}

// The program started with its icon, window and menu calls recorded.
class Lobbrin01Calls : public testing::Test {
protected:
    void SetUp() override
    {
        hwnd_ = Start(program_);
        ASSERT_TRUE(hwnd_);
        ASSERT_TRUE(probe_.Attached());
    }

    Probe probe_{TrayCalls()};
    Program program_{L"lobbrin01", {.probe = &probe_}};
    HWND hwnd_ = NULL;
};

}  // namespace

TEST(Lobbrin01, MenuResourcesHideUnderDummyEntries)
{
    const std::wstring exe = ProgramPath(L"lobbrin01");
    ExpectMenu(ReadMenu(exe, L"MYMENU"),
               {{L"ダミーです",
                 MF_POPUP,
                 0,
                 {{L"タスクトレイに入れる(&R)", 0, kToTray, {}}, {L"終了(&X)", 0, kExit, {}}}}});
    ExpectMenu(ReadMenu(exe, L"MYTRAY"),
               {{L"ダミーです",
                 MF_POPUP,
                 0,
                 {{L"タスクトレイより出す(&O)", 0, kFromTray, {}}, {L"終了(&X)", 0, kExit, {}}}}});
}

TEST(Lobbrin01, IconHasTwo32PixelImagesOf16And256Colours)
{
    std::wstring exe = ProgramPath(L"lobbrin01");
    std::vector<BYTE> group = ReadResource(exe, RT_GROUP_ICON, L"MYICON");
    // A header of three WORDs, then one 14-byte entry per image.
    ASSERT_GE(group.size(), 6u);
    auto word = [&](size_t at) { return (WORD)(group[at] | (group[at + 1] << 8)); };
    EXPECT_EQ(word(2), 1) << "an icon, not a cursor";
    ASSERT_EQ(word(4), 2) << "number of images";
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    struct Expected {
        BYTE colours;
        WORD bits;
    } expected[] = {{16, 4}, {0, 8}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        size_t at = 6 + 14 * i;
        EXPECT_EQ(group[at], 32) << "width";
        EXPECT_EQ(group[at + 1], 32) << "height";
        EXPECT_EQ(group[at + 2], expected[i].colours);
        EXPECT_EQ(word(at + 6), expected[i].bits);
        // The image itself is a 32 x 32 bitmap of that depth (colour and mask rows).
        std::vector<BYTE> image = ReadResource(exe, RT_ICON, MAKEINTRESOURCEW(word(at + 12)));
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        memcpy(&header, image.data(), sizeof(header));
        EXPECT_EQ(header.biWidth, 32);
        EXPECT_EQ(header.biHeight, 64);
        EXPECT_EQ(header.biBitCount, expected[i].bits);
    }
}

TEST_F(Lobbrin01Calls, IntoTheTrayAndBackAgain)
{
    HWND hwnd = hwnd_;
    SetWindowPos(hwnd, NULL, 60, 40, 500, 360, SWP_NOZORDER);
    RECT placed = WindowRect(hwnd);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        IntoTrayByMenu(program_, hwnd, 40 + 30 * round, 30);
        if (HasFatalFailure())
            return;

        POINT pointer = {};
        HWND menu = OpenTrayIconMenu(program_.Pid(), pointer);
        ASSERT_TRUE(menu) << DescribeWindows(program_.Pid());
        RECT rc = WindowRect(menu);
        // The icon menu's bottom-left corner at the pointer: it opens upwards from the
        // taskbar, as near to the pointer as the screen's edges let it (Wine 10's notification
        // area, without a taskbar, is a small window at the top of the screen). The program asks
        // for the pointer when the click reaches it; Wine 10 answers that from the display,
        // which now and then still holds the pointer a pixel short of where the test put it.
        EXPECT_NEAR(rc.left,
                    std::min(pointer.x, GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)), 1);
        EXPECT_NEAR(rc.bottom, std::max(pointer.y, rc.bottom - rc.top), 1);
        ASSERT_TRUE(PickFromMenu(hwnd, 'O')) << DescribeWindows(program_.Pid());

        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(hwnd) != FALSE; }));
        EXPECT_TRUE(WaitFor([] { return !TrayIconShown(); })) << "the icon was not removed";
        // Back in its normal size and place.
        RECT restored = WindowRect(hwnd);
        EXPECT_TRUE(EqualRect(&restored, &placed));
        EXPECT_FALSE(IsIconic(hwnd));
        EXPECT_TRUE(NoMessageBox(program_.Pid(), 0ms));
    }
    RequestClose(hwnd);
    EXPECT_EQ(program_.WaitExit(), 0u);

    // The icon was added and removed in each round; closing with the window shown removes
    // nothing more. Every menu, of either kind, was destroyed once it had closed.
    EXPECT_EQ(IconOperations(probe_, hwnd),
              (std::vector<std::string>{"ADD", "DELETE", "ADD", "DELETE"}));
    std::vector<std::wstring> menus = ExpectMenusDestroyedAfterUse(probe_.Calls());
    EXPECT_GE(std::count(menus.begin(), menus.end(), L"MYMENU"), 2);
    EXPECT_GE(std::count(menus.begin(), menus.end(), L"MYTRAY"), 2);
    EXPECT_EQ(std::count(menus.begin(), menus.end(), L"MYMENU") +
                  std::count(menus.begin(), menus.end(), L"MYTRAY"),
              (long)menus.size());
}

TEST_F(Lobbrin01Calls, ExitFromTheIconMenuRemovesTheIcon)
{
    IntoTrayByMenu(program_, hwnd_, 50, 50);
    if (HasFatalFailure())
        return;
    POINT pointer;
    ASSERT_TRUE(OpenTrayIconMenu(program_.Pid(), pointer)) << DescribeWindows(program_.Pid());
    PostKey(hwnd_, 'X');  // "終了(&X)"
    EXPECT_EQ(program_.WaitExit(), 0u) << DescribeWindows(program_.Pid());
    EXPECT_TRUE(WaitFor([] { return !TrayIconShown(); })) << "the icon outlived the program";
    ExpectIconRemovedBeforeTheWindowWent(probe_, hwnd_);
}

TEST(Lobbrin01, TheIconShowsTheProgramsOwnPictureAndTitle)
{
    // Wine's taskbar keeps the tooltips of icons that are gone: count the new ones only.
    std::vector<std::wstring> tipsBefore = TaskbarTooltips();
    Program program(L"lobbrin01");
    HWND hwnd = StartInTray(program);
    ASSERT_TRUE(hwnd);
    HWND tray = Taskbar();
    ASSERT_TRUE(tray);
    // Shrunk to the notification area's size, the picture keeps the blue of its title bar and
    // the red or orange of its arrow, in either of its two images, once the area has drawn it.
    RECT ink = {};
    int blue = 0, arrow = 0;
    WaitFor([&] {
        ink = TrayIconRect();
        POINT origin = {0, 0};
        ClientToScreen(tray, &origin);
        OffsetRect(&ink, -origin.x, -origin.y);
        Pixels shown = CaptureClient(tray);
        blue = arrow = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) {
                COLORREF c = shown.At(x, y);
                if (GetRValue(c) == 0 && GetBValue(c) >= 120 && GetGValue(c) < GetBValue(c))
                    ++blue;
                if (GetRValue(c) == 255 && GetBValue(c) == 0 && GetGValue(c) < 255)
                    ++arrow;
            }
        return blue > 3 && arrow > 1;
    });
    EXPECT_GT(blue, 3);
    EXPECT_GT(arrow, 1);
    EXPECT_LE(ink.right - ink.left, 32);

    // Its tooltip is the window's title.
    const std::wstring title = L"ミルテアタスクトレイ";
    std::vector<std::wstring> tips = TaskbarTooltips();
    EXPECT_EQ(tips.size(), tipsBefore.size() + 1);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), title),
              std::count(tipsBefore.begin(), tipsBefore.end(), title) + 1)
        << testing::PrintToString(tips);
}

TEST_F(Lobbrin01Calls, ClosingWhileInTheTrayRemovesTheIcon)
{
    ASSERT_TRUE(IntoTrayByCommand(hwnd_));
    RequestClose(hwnd_);  // as the system would, with no question
    EXPECT_EQ(program_.WaitExit(), 0u) << DescribeWindows(program_.Pid());
    EXPECT_TRUE(WaitFor([] { return !TrayIconShown(); })) << "the icon outlived the program";
    // Wine's taskbar also drops the icons of a window that is destroyed, so what the screen
    // shows does not tell who removed the icon: the program's own calls do.
    ExpectIconRemovedBeforeTheWindowWent(probe_, hwnd_);
}

TEST(Lobbrin01, LeftClicksOnTheIconDoNothing)
{
    Program program(L"lobbrin01");
    HWND hwnd = StartInTray(program);
    ASSERT_TRUE(hwnd);
    POINT pointer = {};
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        MouseOnTrayIcon(msg, pointer);
    ClickAt(pointer, true);  // and a real one
    Barrier(hwnd);
    EXPECT_FALSE(WaitFor([&] { return OpenPopupMenu(program.Pid()) != NULL; }, 500ms));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(WaitFor(TrayIconShown));
    EXPECT_TRUE(NoMessageBox(program.Pid(), 0ms));

    // The shell's callback for other mouse events is no command either.
    for (LPARAM event : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_MOUSEMOVE})
        PostMessageW(hwnd, kTrayCallback, 300, event);
    Barrier(hwnd);
    EXPECT_FALSE(WaitFor([&] { return OpenPopupMenu(program.Pid()) != NULL; }, 300ms));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(program.IsRunning());
    // The same way, a right click does open the icon menu.
    EXPECT_TRUE(OpenTrayIconMenu(program.Pid(), pointer));
}

TEST(Lobbrin01, AClickElsewhereClosesTheIconMenuWithNoCommand)
{
    Program program(L"lobbrin01");
    HWND hwnd = StartInTray(program);
    ASSERT_TRUE(hwnd);
    POINT pointer;
    ASSERT_TRUE(OpenTrayIconMenu(program.Pid(), pointer));
    ClickAt({300, 300}, true);  // the empty desktop
    EXPECT_TRUE(WaitPopupMenuClosed(program.Pid()));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(WaitFor(TrayIconShown));
    EXPECT_TRUE(program.IsRunning());
}

TEST(Lobbrin01, ExitFromTheClientMenuClosesWithoutAQuestion)
{
    Program program(L"lobbrin01");
    HWND hwnd = Start(program);
    ASSERT_TRUE(hwnd);
    ASSERT_TRUE(OpenContextMenu(hwnd, 50, 40)) << DescribeWindows(program.Pid());
    PostKey(hwnd, 'X');  // the mnemonic of "終了(&X)"
    EXPECT_EQ(program.WaitExit(), 0u) << DescribeWindows(program.Pid());
    EXPECT_FALSE(TrayIconShown());
}

}  // namespace lobbrin01_test
