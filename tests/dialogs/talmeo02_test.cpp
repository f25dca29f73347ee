// talmeo02 opens a modeless name dialog by menu or F5, destroys it by menu, F6 or its own
// button, and shows the name taken with OK in the main window.
#include "controls.h"
#include "dialogs/talmeo02_view.h"
#include "harness.h"
#include "popup.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <string>

namespace talmeo02_test {

using namespace harness;
using namespace talmeo02_view;

namespace {

class Talmeo02 : public testing::Test {
protected:
    void SetUp() override
    {
        main_ = program_.MainWindow(L"talmeo02");
        ASSERT_TRUE(main_);
        // Small enough that the dialog fits beside it on the desktop.
        SetWindowPos(main_, NULL, 0, 0, 480, 160, SWP_NOZORDER | SWP_NOACTIVATE);
        Barrier(main_);
    }

    std::vector<HWND> OpenDialogs() { return Dialogs(program_.Pid(), kCaption); }

    // Waits for the one dialog that a command or key opened, and moves it off the main window.
    HWND WaitForNameDialog()
    {
        HWND dialog = WaitForDialog(program_.Pid(), kCaption);
        if (dialog == NULL) {
            ADD_FAILURE() << "no dialog; windows:" << DescribeWindows(program_.Pid());
            return NULL;
        }
        MoveBeside(dialog, main_);
        return dialog;
    }

    HWND OpenWithF5()
    {
        PostKey(main_, VK_F5);
        return WaitForNameDialog();
    }

    bool Gone(HWND dialog)
    {
        return WaitFor([&] { return !IsWindow(dialog); });
    }

    // Opens the drop-down menu "オプション(&O)" through the keyboard interface of the menu bar
    // (Alt+O) and waits until it shows. Posted after a key, it shows once the key is handled.
    testing::AssertionResult OpenOptionsMenu()
    {
        if (OpenBarMenu(main_, L'O') != NULL)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "no menu; windows:"
                                           << DescribeWindows(program_.Pid());
    }

    // Types the letter of an item of the open menu; a chosen item posts its command before the
    // menu goes away, and a grayed one closes the menu without a command.
    testing::AssertionResult Pick(WORD letter)
    {
        if (PickFromMenu(main_, letter))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the menu stays; windows:"
                                           << DescribeWindows(program_.Pid());
    }

    // F6 without a dialog does nothing. The menu opened after it shows only once the key has
    // been handled: no dialog has opened by then. Its close item, grayed, just closes it.
    void ExpectF6DoesNothing()
    {
        PostKey(main_, VK_F6);
        ASSERT_TRUE(OpenOptionsMenu());
        EXPECT_TRUE(OpenDialogs().empty()) << DescribeWindows(program_.Pid());
        ASSERT_TRUE(Pick('C'));
        EXPECT_TRUE(OpenDialogs().empty()) << DescribeWindows(program_.Pid());
        EXPECT_TRUE(program_.IsRunning());
    }

    // The main window shows exactly this text at (10, 10).
    testing::AssertionResult Shows(const std::wstring& text)
    {
        SIZE client = ClientSize(main_);
        Pixels expected = Render(client.cx, client.cy, [&](HDC dc) {
            TextOutW(dc, 10, 10, text.c_str(), (int)text.size());
        });
        Pixels shown = CaptureClientUntil(main_, [&](const Pixels& p) { return p == expected; });
        if (shown == expected)
            return testing::AssertionSuccess();
        RECT ink = shown.InkBounds(RGB(255, 255, 255));
        return testing::AssertionFailure() << "the window shows other ink, from (" << ink.left
                                           << "," << ink.top << ") to (" << ink.right << ","
                                           << ink.bottom << ")";
    }

    Program program_{L"talmeo02"};
    HWND main_ = NULL;
};

HWND NameBox(HWND dialog)
{
    return GetDlgItem(dialog, kName);
}

void Click(HWND dialog, int id)
{
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

}  // namespace

TEST(Talmeo02Resources, MenuAcceleratorsAndDialogTemplateAreAsDesigned)
{
    std::wstring exe = ProgramPath(L"talmeo02");
    // Both items of the second menu are enabled here; the program sets their state each time
    // the menu opens.
    ExpectMenu(ReadMenu(exe, L"MYMENU"),
               {{L"ファイル(&F)", MF_POPUP, 0, {{L"終了(&X)", 0, kExit, {}}}},
                {L"オプション(&O)",
                 MF_POPUP,
                 0,
                 {{L"ダイアログを開く(&D)\tF5", 0, kOpen, {}},
                  {L"ダイアログを閉じる(&C)\tF6", 0, kClose, {}}}}});

    std::vector<AccelEntry> accel = ReadAccelerators(exe, L"MYACCEL");
    ASSERT_EQ(accel.size(), 2u);
    EXPECT_EQ(accel[0].fVirt, 0x03);
    EXPECT_EQ(accel[0].key, VK_F5);
    EXPECT_EQ(accel[0].cmd, kOpen);
    EXPECT_EQ(accel[1].fVirt, 0x83);
    EXPECT_EQ(accel[1].key, VK_F6);
    EXPECT_EQ(accel[1].cmd, kClose);

    DialogTemplate expected;
    expected.extended = true;
    expected.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
    expected.cx = 182, expected.cy = 63;
    expected.caption = kCaption;
    expected.pointSize = 8, expected.weight = 400, expected.charset = DEFAULT_CHARSET;
    expected.face = L"MS Shell Dlg";
    const DWORD child = WS_CHILD | WS_VISIBLE, tab = WS_TABSTOP;
    expected.items = {
        {child | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | tab, 0, 21, 22, 139, 16, kName, L"EDIT",
         L""},
        {child | BS_DEFPUSHBUTTON | tab, 0, 7, 42, 50, 14, IDOK, L"BUTTON", L"OK"},
        {child | BS_PUSHBUTTON | tab, 0, 63, 42, 50, 14, IDCANCEL, L"BUTTON", L"クリア"},
        {child | BS_PUSHBUTTON | tab, 0, 119, 42, 50, 14, kDismiss, L"BUTTON", L"閉じる"},
        {child | SS_LEFT | WS_GROUP, 0, 23, 7, 73, 8, -1, L"STATIC", L"氏名を入力してください"},
    };
    ExpectDialogTemplate(ReadDialog(exe, L"MYDLG"), expected);
}

TEST_F(Talmeo02, MainWindowSaysNoNameYet)
{
    EXPECT_TRUE(Shows(kNoName));
    EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(Talmeo02, OkShowsTheNameAndLeavesTheDialogOpen)
{
    HWND dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(WindowText(NameBox(dialog)), L"");

    ASSERT_TRUE(SetText(NameBox(dialog), L"ヴォルネ"));
    Click(dialog, IDOK);
    EXPECT_TRUE(Shows(NameText(L"ヴォルネ")));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(WindowText(NameBox(dialog)), L"ヴォルネ");

    // 40 characters are cut to their first 31.
    const std::wstring forty = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    ASSERT_EQ(forty.size(), 40u);
    ASSERT_TRUE(SetText(NameBox(dialog), forty));
    Click(dialog, IDOK);
    EXPECT_TRUE(Shows(NameText(forty.substr(0, 31))));

    // An empty box brings back the text for no name.
    ASSERT_TRUE(SetText(NameBox(dialog), L""));
    Click(dialog, IDOK);
    EXPECT_TRUE(Shows(kNoName));

    // The name outlives the dialog; a new dialog starts empty.
    ASSERT_TRUE(SetText(NameBox(dialog), L"Astel"));
    Click(dialog, IDOK);
    EXPECT_TRUE(Shows(NameText(L"Astel")));
    Click(dialog, kDismiss);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(Shows(NameText(L"Astel")));
    dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(WindowText(NameBox(dialog)), L"");
    EXPECT_TRUE(Shows(NameText(L"Astel")));
}

TEST_F(Talmeo02, F5OpensOneDialogAndF6DestroysIt)
{
    ASSERT_NO_FATAL_FAILURE(ExpectF6DoesNothing());
    HWND first = OpenWithF5();
    ASSERT_TRUE(first);
    EXPECT_EQ(OpenDialogs().size(), 1u);

    // F5 again opens no second dialog: the F6 after it destroys the one dialog there is.
    PostKey(main_, VK_F5);
    PostKey(main_, VK_F6);
    ASSERT_TRUE(Gone(first)) << DescribeWindows(program_.Pid());
    EXPECT_TRUE(OpenDialogs().empty()) << DescribeWindows(program_.Pid());

    // The keys go on working in turn.
    HWND second = OpenWithF5();
    ASSERT_TRUE(second);
    PostKey(main_, VK_F6);
    ASSERT_TRUE(Gone(second));
    // F6 once the dialog is gone does nothing either.
    ASSERT_NO_FATAL_FAILURE(ExpectF6DoesNothing());
}

TEST_F(Talmeo02, MenuOpensOnlyWhatIsMeaningful)
{
    auto choose = [&](WORD letter) {
        ASSERT_TRUE(OpenOptionsMenu());
        ASSERT_TRUE(Pick(letter));
    };
    choose('D');
    HWND first = WaitForNameDialog();
    ASSERT_TRUE(first);

    // The open item is grayed now: the F6 after it destroys the one dialog there is.
    choose('D');
    PostKey(main_, VK_F6);
    ASSERT_TRUE(Gone(first)) << DescribeWindows(program_.Pid());
    EXPECT_TRUE(OpenDialogs().empty()) << DescribeWindows(program_.Pid());

    choose('D');
    HWND second = WaitForNameDialog();
    ASSERT_TRUE(second);
    choose('C');
    EXPECT_TRUE(Gone(second));
    EXPECT_TRUE(OpenDialogs().empty());
}

TEST_F(Talmeo02, KeysInTheDialogBelongToTheDialog)
{
    HWND dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    HWND box = NameBox(dialog);
    ASSERT_TRUE(SetText(box, L"Vorune"));

    // F6 and F5 typed in the dialog do not reach the accelerators; the Esc after them clears
    // the edit box and leaves the dialog open.
    PostKey(box, VK_F6);
    PostKey(box, VK_F5);
    PostKey(box, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return WindowText(box).empty(); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(OpenDialogs().size(), 1u);
    EXPECT_TRUE(Shows(kNoName));

    // Enter gives OK.
    ASSERT_TRUE(SetText(box, L"Vorune"));
    PostKey(box, VK_RETURN);
    EXPECT_TRUE(Shows(NameText(L"Vorune")));
    EXPECT_TRUE(IsWindowVisible(dialog));

    // The close box clears the edit box too, and only that.
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(box).empty(); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(Shows(NameText(L"Vorune")));

    // The clear button does the same.
    ASSERT_TRUE(SetText(box, L"Astel"));
    Click(dialog, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return WindowText(box).empty(); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(Talmeo02, ClosingWithTheDialogOpenGivesNotice)
{
    HWND dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    RequestClose(main_);
    MessageBoxInfo box = WaitForMessageBox(program_.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
    EXPECT_EQ(box.title, L"破棄");
    EXPECT_EQ(box.text, L"ダイアログを破棄します");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, main_);
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_EQ(program_.WaitExit(), 0u);
}

TEST_F(Talmeo02, ClosingWithoutTheDialogEndsAtOnce)
{
    // A dialog opened and destroyed again leaves nothing to give notice of.
    HWND dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    Click(dialog, kDismiss);
    ASSERT_TRUE(Gone(dialog));
    RequestClose(main_);
    EXPECT_EQ(program_.WaitExit(), 0u);
    EXPECT_TRUE(NoMessageBox(program_.Pid(), 0ms));
}

TEST_F(Talmeo02, ExitCommandTakesTheClosePath)
{
    HWND dialog = OpenWithF5();
    ASSERT_TRUE(dialog);
    PostCommand(main_, kExit);
    MessageBoxInfo box = WaitForMessageBox(program_.Pid());
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.text, L"ダイアログを破棄します");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_EQ(program_.WaitExit(), 0u);
}

}  // namespace talmeo02_test
