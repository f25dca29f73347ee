// vemblo01 reports every change made in its controls dialog as one of six lines in the main
// window, and keeps the choices from one opening of the dialog to the next.
#include "controls.h"
#include "dialogs/vemblo01_view.h"
#include "harness.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <string>

namespace vemblo01_test {

using namespace harness;

namespace {

using namespace vemblo01_view;

LRESULT Checked(HWND button)
{
    return SendTo(button, BM_GETCHECK);
}

int ThumbAt(HWND scroll)
{
    return (int)SendTo(scroll, SBM_GETPOS);
}

const wchar_t* const kRegions[] = {L"北海道", L"本州", L"四国", L"九州", L"沖縄", L"その他"};
const wchar_t* const kPets[] = {L"飼っていない", L"犬", L"猫", L"ねずみ", L"馬"};

// What the dialog's controls show: the checked buttons, the selections and the position.
struct Choices {
    int sex;  // 0 = 男, 1 = 女
    int country;  // 0 = 日本, 1 = 日本以外
    bool over20;
    int region;
    int pet;
    int position;
};

void ExpectDialogShows(const Controls& c, const Choices& k)
{
    auto check = [](bool on) { return (LRESULT)(on ? BST_CHECKED : BST_UNCHECKED); };
    EXPECT_EQ(Checked(c.male), check(k.sex == 0));
    EXPECT_EQ(Checked(c.female), check(k.sex == 1));
    EXPECT_EQ(Checked(c.japan), check(k.country == 0));
    EXPECT_EQ(Checked(c.abroad), check(k.country == 1));
    EXPECT_EQ(Checked(c.check), check(k.over20));
    EXPECT_EQ(SendTo(c.combo, CB_GETCURSEL), k.region);
    EXPECT_EQ(WindowText(c.combo), kRegions[k.region]);
    EXPECT_EQ(SendTo(c.list, LB_GETCURSEL), k.pet);
    EXPECT_EQ(WindowText(c.edit), Number(k.position));
    EXPECT_EQ(ThumbAt(c.scroll), k.position);
}

class Vemblo01 : public testing::Test {
protected:
    void SetUp() override
    {
        main_ = program_.MainWindow(L"vemblo01");
        ASSERT_TRUE(main_);
    }

    Controls Open() { return OpenDialog(program_.Pid(), main_); }

    // Ends the dialog with one of its buttons, clicked.
    void Press(const Controls& c, HWND button)
    {
        PostMessageW(button, BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }))
            << DescribeWindows(program_.Pid());
        Barrier(main_);
    }

    // The main window shows exactly these lines (waiting for them to be drawn).
    testing::AssertionResult Shows(const Lines& lines) { return vemblo01_view::Shows(main_, lines); }

    // OK reports `lines`, and the next opening shows the choices kept.
    void OkReportsAndTheNextOpeningKeeps(Controls& c, const Lines& lines, const Choices& kept)
    {
        ASSERT_NO_FATAL_FAILURE(Press(c, c.ok));
        EXPECT_TRUE(Shows(lines));
        c = Open();
        ASSERT_TRUE(c.dialog);
        ExpectDialogShows(c, kept);
    }

    Program program_{L"vemblo01"};
    HWND main_ = NULL;
};

// Moves the dialog's focus onto a radio button as the dialog's own keys do. An unchecked one
// then reports a click to the dialog and stays unchecked.
void Focus(const Controls& c, HWND radio)
{
    SendTo(c.dialog, WM_NEXTDLGCTL, (WPARAM)radio, TRUE);
}

const Lines kFirstOk = {L"男が選択されました",       L"日本が選択されました",
                        L"20歳未満です",             L"北海道が選択されました",
                        L"飼っていないが選択されました", L"スクロールバーの位置=050"};

}  // namespace

TEST(Vemblo01Resources, MenuAndDialogTemplateAreAsDesigned)
{
    std::wstring exe = ProgramPath(L"vemblo01");
    ExpectMenu(ReadMenu(exe, L"MYMENU"),
               {{L"ファイル(&F)", MF_POPUP, 0, {{L"終了(&X)", 0, kExit, {}}}},
                {L"ダイアログ(&D)", MF_POPUP, 0, {{L"ダイアログボックスを出す(&O)", 0, kOpenDialog, {}}}}});

    DialogTemplate expected;
    expected.extended = true;
    expected.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    expected.cx = 195, expected.cy = 114;
    expected.caption = kCaption;
    expected.pointSize = 9, expected.weight = 400, expected.charset = SHIFTJIS_CHARSET;
    expected.face = L"ＭＳ ゴシック";
    const DWORD child = WS_CHILD | WS_VISIBLE, tab = WS_TABSTOP;
    expected.items = {
        {child | BS_AUTORADIOBUTTON | WS_GROUP | tab, 0, 14, 16, 24, 10, kMale, L"BUTTON", L"男"},
        {child | BS_AUTORADIOBUTTON | tab, 0, 61, 14, 24, 10, kFemale, L"BUTTON", L"女"},
        {child | BS_AUTORADIOBUTTON | WS_GROUP | tab, 0, 106, 17, 32, 10, kJapan, L"BUTTON", L"日本"},
        {child | BS_AUTORADIOBUTTON | tab, 0, 138, 17, 48, 10, kAbroad, L"BUTTON", L"日本以外"},
        {child | BS_AUTOCHECKBOX | tab, 0, 7, 39, 48, 10, kOver20, L"BUTTON", L"20歳以上"},
        {child | CBS_DROPDOWN | WS_VSCROLL | tab, 0, 100, 34, 58, 73, kRegion, L"COMBOBOX", L""},
        {child | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | tab, 0, 100, 49,
         69, 41, kPet, L"LISTBOX", L""},
        {child | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | tab, 0, 7, 57, 76, 13, kNumber, L"EDIT", L""},
        {child | SBS_HORZ | tab, 0, 7, 78, 88, 11, kScroll, L"SCROLLBAR", L""},
        {child | BS_DEFPUSHBUTTON | tab, 0, 7, 93, 50, 14, IDOK, L"BUTTON", L"OK"},
        {child | BS_PUSHBUTTON | tab, 0, 138, 93, 50, 14, IDCANCEL, L"BUTTON", L"キャンセル"},
        {child | BS_GROUPBOX, 0, 7, 7, 90, 24, -1, L"BUTTON", L"性別"},
        {child | BS_GROUPBOX, 0, 100, 7, 86, 24, -1, L"BUTTON", L"国籍"},
    };
    ExpectDialogTemplate(ReadDialog(exe, L"MYDLG"), expected);
}

TEST_F(Vemblo01, MainWindowStartsBlank)
{
    SIZE size = WindowSize(main_);
    EXPECT_EQ(size.cx, 270);
    EXPECT_EQ(size.cy, 200);
    EXPECT_TRUE(Shows({}));
}

TEST_F(Vemblo01, ExitCommandClosesAtOnce)
{
    PostCommand(main_, kExit);
    EXPECT_EQ(program_.WaitExit(), 0u);
    EXPECT_TRUE(NoMessageBox(program_.Pid(), 0ms));
}

TEST_F(Vemblo01, OkRightAfterTheFirstOpeningShowsTheSixLines)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    // The dialog starts from the initial choices.
    ExpectDialogShows(c, {0, 0, false, 0, 0, 50});
    // Filling the edit box at the start already reports the position.
    EXPECT_TRUE(Shows(OnlyPosition(50)));

    Press(c, c.ok);
    EXPECT_TRUE(Shows(kFirstOk));
    // The lines stay through a repaint.
    CoverAndUncover(main_);
    EXPECT_TRUE(Shows(kFirstOk));
}

TEST_F(Vemblo01, ChangesShowAtOnceAndSurviveCancel)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    Lines lines = OnlyPosition(50);

    PostMessageW(c.female, BM_CLICK, 0, 0);
    lines[0] = L"女が選択されました";
    EXPECT_TRUE(Shows(lines));
    PostMessageW(c.abroad, BM_CLICK, 0, 0);
    lines[1] = L"日本以外が選択されました";
    EXPECT_TRUE(Shows(lines));
    PostMessageW(c.check, BM_CLICK, 0, 0);
    lines[2] = L"20歳以上です";
    EXPECT_TRUE(Shows(lines));
    PostKey(ComboEdit(c.combo), VK_DOWN);
    lines[3] = L"本州が選択されました";
    EXPECT_TRUE(Shows(lines));
    PostKey(c.list, VK_DOWN);
    PostKey(c.list, VK_DOWN);
    lines[4] = L"猫が選択されました";
    EXPECT_TRUE(Shows(lines));
    Scroll(c, SB_PAGERIGHT);
    lines[5] = ScrollLine(60);
    EXPECT_TRUE(Shows(lines));

    Press(c, c.cancel);
    EXPECT_TRUE(Shows(lines));

    // The next opening shows every choice as it was left.
    c = Open();
    ASSERT_TRUE(c.dialog);
    ExpectDialogShows(c, {1, 1, true, 1, 2, 60});
    EXPECT_TRUE(Shows(lines));

    // OK reports the same choices.
    Press(c, c.ok);
    EXPECT_TRUE(Shows(lines));

    // Unchecking the box reports the age line the other way.
    c = Open();
    ASSERT_TRUE(c.dialog);
    PostMessageW(c.check, BM_CLICK, 0, 0);
    lines[2] = L"20歳未満です";
    EXPECT_TRUE(Shows(lines));
    PostMessageW(c.male, BM_CLICK, 0, 0);
    PostMessageW(c.japan, BM_CLICK, 0, 0);
    lines[0] = L"男が選択されました";
    lines[1] = L"日本が選択されました";
    EXPECT_TRUE(Shows(lines));
    Press(c, c.ok);
    EXPECT_TRUE(Shows(lines));
}

TEST_F(Vemblo01, EscAndTheCloseBoxCancelAndEnterGivesOk)
{
    const Lines opened = OnlyPosition(50);
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    PostKey(c.edit, VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }));
    EXPECT_TRUE(Shows(opened));

    c = Open();
    ASSERT_TRUE(c.dialog);
    PostMessageW(c.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }));
    EXPECT_TRUE(Shows(opened));

    c = Open();
    ASSERT_TRUE(c.dialog);
    PostKey(c.edit, VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(c.dialog); }));
    EXPECT_TRUE(Shows(kFirstOk));
}

TEST_F(Vemblo01, EditBoxMovesTheThumbWithinZeroToHundred)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    struct Case {
        const wchar_t* text;
        int position;
    } cases[] = {{L"7", 7},   {L"250", 100}, {L"abc", 0}, {L"64", 64},         {L"", 0},
                 {L"100", 100}, {L"-5", 0},  {L"42", 42}, {L"2147483648", 0}, {L"0099", 99}};
    // Each case moves the position, so that its line is drawn anew.
    for (const Case& k : cases) {
        SCOPED_TRACE("edit box \"" + Utf8(k.text) + "\"");
        ASSERT_TRUE(SetText(c.edit, k.text));
        EXPECT_EQ(ThumbAt(c.scroll), k.position);
        // The text stays as typed.
        EXPECT_EQ(WindowText(c.edit), k.text);
        EXPECT_TRUE(Shows(OnlyPosition(k.position)));
    }
    // The last number typed is the position that OK reports and the next opening shows.
    Lines lines = kFirstOk;
    lines[5] = ScrollLine(99);
    OkReportsAndTheNextOpeningKeeps(c, lines, {0, 0, false, 0, 0, 99});
}

TEST_F(Vemblo01, ScrollCodesMoveThumbEditBoxAndLine)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    struct Case {
        const char* name;
        int from;
        WORD code;
        WORD position;
        int to;
    } cases[] = {
        {"line left", 50, SB_LINELEFT, 0, 49},
        {"line left at 0", 0, SB_LINELEFT, 0, 0},
        {"line right", 50, SB_LINERIGHT, 0, 51},
        {"line right at 100", 100, SB_LINERIGHT, 0, 100},
        {"page left", 50, SB_PAGELEFT, 0, 40},
        {"page left from 5", 5, SB_PAGELEFT, 0, 0},
        {"page right", 50, SB_PAGERIGHT, 0, 60},
        {"page right from 95", 95, SB_PAGERIGHT, 0, 100},
        {"thumb position", 50, SB_THUMBPOSITION, 73, 73},
        {"thumb track", 50, SB_THUMBTRACK, 12, 12},
        {"thumb to 0", 50, SB_THUMBTRACK, 0, 0},
        {"left end", 50, SB_LEFT, 0, 0},
        {"right end", 50, SB_RIGHT, 0, 100},
        {"end of scroll", 37, SB_ENDSCROLL, 0, 37},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Scroll(c, SB_THUMBTRACK, (WORD)k.from);
        ASSERT_EQ(ThumbAt(c.scroll), k.from);
        Scroll(c, k.code, k.position);
        EXPECT_EQ(ThumbAt(c.scroll), k.to);
        EXPECT_EQ(WindowText(c.edit), Number(k.to));
        EXPECT_TRUE(Shows(OnlyPosition(k.to)));
    }

    // The end of a scroll writes the unchanged position back over whatever the edit box holds.
    ASSERT_TRUE(SetText(c.edit, L"250"));
    ASSERT_EQ(ThumbAt(c.scroll), 100);
    Scroll(c, SB_ENDSCROLL);
    EXPECT_EQ(WindowText(c.edit), L"100");
    EXPECT_EQ(ThumbAt(c.scroll), 100);

    // A scroll message that does not come from the dialog's scroll bar changes nothing.
    SendTo(c.dialog, WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
    EXPECT_EQ(ThumbAt(c.scroll), 100);
    EXPECT_EQ(WindowText(c.edit), L"100");
}

TEST_F(Vemblo01, ComboBoxAndListBoxKeepTheOrderOfTheirTables)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    ASSERT_EQ(SendTo(c.combo, CB_GETCOUNT), 6);
    ASSERT_EQ(SendTo(c.list, LB_GETCOUNT), 5);
    Lines lines = OnlyPosition(50);
    // Each step down the lists reports the next entry of its table.
    for (int i = 1; i < 6; ++i) {
        PostKey(ComboEdit(c.combo), VK_DOWN);
        lines[3] = std::wstring(kRegions[i]) + L"が選択されました";
        EXPECT_TRUE(Shows(lines)) << "region " << i;
        EXPECT_EQ(WindowText(c.combo), kRegions[i]);
    }
    for (int i = 1; i < 5; ++i) {
        PostKey(c.list, VK_DOWN);
        lines[4] = std::wstring(kPets[i]) + L"が選択されました";
        EXPECT_TRUE(Shows(lines)) << "pet " << i;
    }
    // Back up to the first entries.
    for (int i = 0; i < 5; ++i)
        PostKey(ComboEdit(c.combo), VK_UP);
    PostKey(c.list, VK_HOME);
    lines[3] = L"北海道が選択されました";
    lines[4] = L"飼っていないが選択されました";
    EXPECT_TRUE(Shows(lines));
}

TEST_F(Vemblo01, TextTypedIntoTheComboBoxKeepsTheLastRegionChosen)
{
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    for (int i = 0; i < 3; ++i)
        PostKey(ComboEdit(c.combo), VK_DOWN);
    Lines lines = OnlyPosition(50);
    lines[3] = L"九州が選択されました";
    ASSERT_TRUE(Shows(lines));

    // Text that matches no entry leaves the combo box without a selection.
    HWND field = ComboEdit(c.combo);
    SendTo(field, EM_SETSEL, 0, -1);
    PostChars(field, L"xyz");
    ASSERT_TRUE(WaitFor([&] { return WindowText(c.combo) == L"xyz"; }));
    EXPECT_EQ(SendTo(c.combo, CB_GETCURSEL), CB_ERR);
    // A later change redraws the window: the region line is still the last one chosen.
    Scroll(c, SB_LINERIGHT);
    lines[5] = ScrollLine(51);
    EXPECT_TRUE(Shows(lines));

    // Replacing the whole text with a name of the table selects nothing either.
    ASSERT_TRUE(SetText(c.combo, L"沖縄"));
    Scroll(c, SB_LINERIGHT);
    lines[5] = ScrollLine(52);
    EXPECT_TRUE(Shows(lines));

    Lines ok = kFirstOk;
    ok[3] = L"九州が選択されました";
    ok[5] = ScrollLine(52);
    OkReportsAndTheNextOpeningKeeps(c, ok, {0, 0, false, 3, 0, 52});
}

TEST_F(Vemblo01, DialogIsModalToTheMainWindow)
{
    ASSERT_TRUE(IsWindowEnabled(main_));
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    EXPECT_EQ(GetWindow(c.dialog, GW_OWNER), main_);
    EXPECT_FALSE(IsWindowEnabled(main_));
    // Disabled, the main window still follows the dialog.
    PostMessageW(c.female, BM_CLICK, 0, 0);
    EXPECT_TRUE(Shows({L"女が選択されました", L"", L"", L"", L"", ScrollLine(50)}));
    Press(c, c.cancel);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

// Each opening gives the focus to the first tab stop, 男. With 女 chosen, Windows then reports a
// click of the unchecked 男; tabbing onto an unchecked button does the same. Such a click
// chooses nothing: the dialog, the lines and OK keep the choice that the user made.
TEST_F(Vemblo01, FocusOnAnUncheckedRadioButtonKeepsTheChoice)
{
    // A click on a button that is already checked still reports it.
    Controls c = Open();
    ASSERT_TRUE(c.dialog);
    PostMessageW(c.male, BM_CLICK, 0, 0);
    EXPECT_TRUE(Shows({L"男が選択されました", L"", L"", L"", L"", ScrollLine(50)}));
    Press(c, c.cancel);

    struct Case {
        const char* name;
        int sex, country;  // what the user chooses
        const wchar_t* sexLine;
        const wchar_t* countryLine;
    } cases[] = {
        {"女 and 日本以外 chosen", 1, 1, L"女が選択されました", L"日本以外が選択されました"},
        {"男 and 日本 chosen", 0, 0, L"男が選択されました", L"日本が選択されました"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c = Open();
        ASSERT_TRUE(c.dialog);
        PostMessageW(k.sex == 0 ? c.male : c.female, BM_CLICK, 0, 0);
        PostMessageW(k.country == 0 ? c.japan : c.abroad, BM_CLICK, 0, 0);
        Press(c, c.ok);
        Lines lines = kFirstOk;
        lines[0] = k.sexLine;
        lines[1] = k.countryLine;
        ASSERT_TRUE(Shows(lines));

        c = Open();
        ASSERT_TRUE(c.dialog);
        // The focus onto the unchecked button of each group (with 女 chosen, the opening gave
        // it to 男 already).
        Focus(c, k.sex == 0 ? c.female : c.male);
        Focus(c, k.country == 0 ? c.abroad : c.japan);
        ExpectDialogShows(c, {k.sex, k.country, false, 0, 0, 50});
        EXPECT_TRUE(Shows(lines));
        Press(c, c.ok);
        EXPECT_TRUE(Shows(lines));
    }
}

}  // namespace vemblo01_test
