// The dialogs and controls: a modal dialog whose changes the main window reports, a modeless
// dialog beside its main window, and an edit box and a button on a main window.
#include "controls.h"
#include "harness.h"
#include "gallery.h"
#include "dialogs/talmeo02_view.h"
#include "dialogs/vemblo01_view.h"
#include "dialogs/vemblo02_view.h"
#include "popup.h"

#include <gtest/gtest.h>

using namespace gallery;
using namespace harness;

// Each step waits for its result before the next picture is taken, and the steps build on one
// another: the choices made in the first opening are what OK reports and what the second opening
// must show.
TEST(dialogs, vemblo01)
{
    Program program(L"vemblo01");
    HWND main = program.MainWindow(L"vemblo01");
    ASSERT_TRUE(main);
    ASSERT_TRUE(vemblo01_view::Shows(main, {}));

    HWND menu = OpenBarMenu(main, L'D');
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    MadeBy({"vemblo01.rc: POPUP \"ダイアログ(&D)\""});
    Shot(L"The menu ダイアログ(&D) with the command that opens the dialog", {main, menu});

    ASSERT_TRUE(PickFromMenu(main, 'O'));
    // The menu pick has already given the command, so this only waits for the dialog. OpenDialog
    // would post the command a second time.
    vemblo01_view::Controls c = vemblo01_view::WaitForControlsDialog(program.Pid(), main);
    ASSERT_TRUE(c.dialog);
    // 男 is checked from the start, yet its line stays blank: before any choice is made, only the
    // position line is filled.
    ASSERT_EQ(SendTo(c.male, BM_GETCHECK), BST_CHECKED);
    ASSERT_TRUE(vemblo01_view::Shows(main, vemblo01_view::OnlyPosition(50)));
    WaitStill({main, c.dialog});
    MadeBy({"vemblo01.cpp: case IDM_DIALOG:", "vemblo01.rc: MYDLG DIALOGEX",
            "vemblo01.cpp: static void OnInitDialog", "vemblo01.cpp: static void OnNumberChanged"});
    Shot(L"The dialog opens on the first choices; filling its edit box already reports the "
         L"position",
         {main, c.dialog});

    // Some choices, each reported at once in the main window, disabled behind the dialog.
    PostMessageW(c.female, BM_CLICK, 0, 0);
    PostMessageW(c.check, BM_CLICK, 0, 0);
    // Three steps down from 北海道, entry 0, pass 本州 and 四国 and end on 九州, entry 3.
    for (int i = 0; i < 3; ++i)
        PostKey(vemblo01_view::ComboEdit(c.combo), VK_DOWN);
    // This report is sent while the clicks and keys above are posted, so it may be handled before
    // them. The order does not matter, since each one changes a line of its own.
    vemblo01_view::Scroll(c, SB_THUMBPOSITION, 75);
    // The nationality and pet lines stay empty because neither control has been touched since the
    // dialog opened.
    vemblo01_view::Lines chosen = {L"女が選択されました", L"", L"20歳以上です",
                              L"九州が選択されました", L"", vemblo01_view::ScrollLine(75)};
    // Waiting for all the lines here also shows that the posted input has been handled, so the
    // combo box and edit box can be read once, without waiting.
    ASSERT_TRUE(vemblo01_view::Shows(main, chosen));
    ASSERT_EQ(WindowText(c.combo), L"九州");
    ASSERT_EQ(WindowText(c.edit), L"075");
    WaitStill({main, c.dialog});
    MadeBy({"vemblo01.cpp: static BOOL OnCommand", "vemblo01.cpp: static BOOL OnHScroll",
            "vemblo01.cpp: static void OnPaint"});
    Shot(L"女, 20歳以上, 九州 and position 75 chosen: each change shows at once", {main, c.dialog});

    PostMessageW(c.ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }));
    // OK also fills in the two lines left empty so far, from the untouched first choices 日本 and
    // 飼っていない.
    const vemblo01_view::Lines reported = {L"女が選択されました", L"日本が選択されました",
                                      L"20歳以上です", L"九州が選択されました",
                                      L"飼っていないが選択されました", vemblo01_view::ScrollLine(75)};
    ASSERT_TRUE(vemblo01_view::Shows(main, reported));
    MadeBy({"vemblo01.cpp: static void OnOK"});
    Shot(L"After OK the main window reports all six choices", {main});

    // The handles in c went stale when the dialog was destroyed, so all of them are fetched anew.
    // The menu has had its picture, and the command is posted directly this time.
    c = vemblo01_view::OpenDialog(program.Pid(), main);
    ASSERT_TRUE(c.dialog);
    ASSERT_EQ(SendTo(c.female, BM_GETCHECK), BST_CHECKED);
    ASSERT_EQ(SendTo(c.check, BM_GETCHECK), BST_CHECKED);
    ASSERT_EQ(WindowText(c.combo), L"九州");
    ASSERT_EQ(SendTo(c.scroll, SBM_GETPOS), 75);
    ASSERT_TRUE(vemblo01_view::Shows(main, reported));
    WaitStill({main, c.dialog});
    MadeBy({"vemblo01.cpp: static int nSex;", "vemblo01.cpp: static void OnInitDialog"});
    Shot(L"Opened again, the dialog shows the choices kept", {main, c.dialog});

    PostMessageW(c.cancel, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }));
    RequestClose(main);  // no question
    EXPECT_EQ(program.WaitExit(), 0u);
}

namespace {

// talmeo02's main window shows this one text at (10, 10).
PictureFn TextAt10(const std::wstring& text)
{
    // The text is captured by value because the returned function outlives the argument, which is
    // a temporary when a caller passes kNoName or the result of NameText.
    return [text](SIZE client) {
        return Render(client.cx, client.cy, [&](HDC dc) {
            TextOutW(dc, 10, 10, text.c_str(), (int)text.size());
        });
    };
}

}  // namespace

TEST(dialogs, talmeo02)
{
    Program program(L"talmeo02");
    HWND main = program.MainWindow(L"talmeo02");
    ASSERT_TRUE(main);
    // Small enough that the dialog fits beside it on the desktop.
    SetWindowPos(main, NULL, 0, 0, 480, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(ShowsPicture(main, TextAt10(talmeo02_view::kNoName)));

    HWND menu = OpenBarMenu(main, L'O');
    ASSERT_TRUE(menu) << DescribeWindows(program.Pid());
    MadeBy({"talmeo02.cpp: static void OnInitMenu", "talmeo02.rc: POPUP \"オプション(&O)\""});
    Shot(L"No dialog yet: only ダイアログを開く (F5) can be chosen", {main, menu});

    ASSERT_TRUE(PickFromMenu(main, 'D'));
    HWND dialog = WaitForDialog(program.Pid(), talmeo02_view::kCaption);
    ASSERT_TRUE(dialog) << DescribeWindows(program.Pid());
    MoveBeside(dialog, main);
    // Room is reserved for the dialog's width plus 8 pixels, so that the pair is centred rather
    // than the main window alone. This moves the main window, so the dialog has to be put beside
    // it again.
    PlaceAboveCentre(main, WindowSize(dialog).cx + 8);
    MoveBeside(dialog, main);
    HWND name = GetDlgItem(dialog, talmeo02_view::kName);
    ASSERT_TRUE(SetText(name, L"ヴォルネ"));
    WaitStill({main, dialog});
    MadeBy({"talmeo02.cpp: case IDM_OPEN:", "talmeo02.rc: MYDLG DIALOGEX",
            "shell/shell.cpp: if (shellConfig.loop == ShellLoop::ModelessThenAccelerators"});
    Shot(L"The modeless dialog beside the main window, a name typed in", {main, dialog});

    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // Once the name shows, OK has reached the main window, so the visibility check that follows is
    // not made too early.
    ASSERT_TRUE(ShowsPicture(main, TextAt10(talmeo02_view::NameText(L"ヴォルネ"))));
    ASSERT_TRUE(IsWindowVisible(dialog));
    MadeBy({"talmeo02.cpp: case IDOK:", "talmeo02.cpp: static void OnPaint"});
    Shot(L"OK hands the name to the main window; the dialog stays open", {main, dialog});

    RequestClose(main);
    MadeBy({"talmeo02.cpp: case WM_CLOSE:"});
    // The dialog is passed as the extra window so that the picture holds all three. A fatal
    // failure inside a helper returns only from that helper, and the macro makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(
        ShotMessageBox(L"Closing with the dialog open: a notice, then both close", main, L"破棄",
                       L"ダイアログを破棄します", IDOK, dialog));
    EXPECT_EQ(program.WaitExit(), 0u);
}

TEST(dialogs, vemblo02)
{
    Program program(L"vemblo02");
    HWND main = program.MainWindow(L"vemblo02");
    ASSERT_TRUE(main);
    HWND edit = GetDlgItem(main, vemblo02_view::kEdit);
    HWND button = GetDlgItem(main, vemblo02_view::kButton);
    ASSERT_TRUE(edit && button) << DescribeWindows(program.Pid());
    // Done before the first picture, so that the window is already in place for the message boxes
    // shown later.
    PlaceAboveCentre(main);
    MadeBy({"vemblo02.cpp: static void OnCreate"});
    Shot(L"An edit box and the button 押す, straight on the main window", {main});

    // TypeText makes real key presses, which go to whichever window has the keyboard focus, so the
    // main window must be in front first.
    ASSERT_TRUE(BringToFront(main));
    TypeText(L"hello miltea");
    ASSERT_TRUE(WaitFor([&] { return WindowText(edit) == L"hello miltea"; }))
        << "the edit box holds " << testing::PrintToString(WindowText(edit));
    MadeBy({"vemblo02.cpp: case WM_SETFOCUS:"});
    Shot(L"Typing goes straight into the edit box", {main});

    // The point (25, 15) is the middle of the button, which is 50 by 30 pixels. The click is
    // posted, so the test can go on while the message box is open.
    PostClick(button, 25, 15);
    MadeBy({"vemblo02.cpp: case WM_COMMAND:", "vemblo02.cpp: static void OnButton"});
    ASSERT_NO_FATAL_FAILURE(ShotMessageBox(L"押す shows the text in a message box", main,
                                           L"ミルテアコントロール", L"hello miltea"));
    // The program empties the edit box only after the message box has been answered, so the test
    // has to wait for it.
    ASSERT_TRUE(WaitFor([&] { return WindowText(edit).empty(); }));
    MadeBy({"vemblo02.cpp: SetWindowTextW(hEdit, L\"\");"});
    Shot(L"Once the box is closed, the edit box is empty again", {main});

    MadeBy({"vemblo02.cpp: case WM_CLOSE:", kConfirmClose});
    ASSERT_NO_FATAL_FAILURE(
        ShotCloseQuestion(L"Closing asks first; Yes ends the program", main, L"確認", IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}
