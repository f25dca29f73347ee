// vemblo02 has an edit box and a button straight on its main window. The edit box always takes
// the typing; the button shows its text in a message box and empties it.
#include "controls.h"
#include "dialogs/vemblo02_view.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <string>

namespace vemblo02_test {

using namespace harness;
using namespace vemblo02_view;

namespace {

const wchar_t kTitle[] = L"ミルテアコントロール";

class Vemblo02 : public testing::Test {
protected:
    void SetUp() override
    {
        main_ = program_.MainWindow(L"vemblo02");
        ASSERT_TRUE(main_);
        edit_ = GetDlgItem(main_, kEdit);
        button_ = GetDlgItem(main_, kButton);
        ASSERT_TRUE(edit_) << DescribeWindows(program_.Pid());
        ASSERT_TRUE(button_) << DescribeWindows(program_.Pid());
    }

    // Real key presses, into whatever window of the program has the keyboard focus.
    testing::AssertionResult Type(const std::wstring& text)
    {
        if (!BringToFront(main_))
            return testing::AssertionFailure() << "the main window cannot be brought to front";
        TypeText(text);
        return testing::AssertionSuccess();
    }

    bool EditHolds(const std::wstring& text)
    {
        return WaitFor([&] { return WindowText(edit_) == text; });
    }

    // A click on the button with the mouse; returns the message box it opens.
    MessageBoxInfo PressButton()
    {
        PostClick(button_, 25, 15);
        return WaitForMessageBox(program_.Pid());
    }

    Program program_{L"vemblo02"};
    HWND main_ = NULL;
    HWND edit_ = NULL;
    HWND button_ = NULL;
};

RECT ClientRectOf(HWND child)
{
    RECT rc;
    GetWindowRect(child, &rc);
    MapWindowPoints(NULL, GetParent(child), (POINT*)&rc, 2);
    return rc;
}

}  // namespace

TEST_F(Vemblo02, MainWindowHoldsTheEditBoxAndTheButton)
{
    SIZE size = WindowSize(main_);
    EXPECT_EQ(size.cx, 230);
    EXPECT_EQ(size.cy, 125);
    EXPECT_EQ(GetMenu(main_), (HMENU)NULL);

    EXPECT_EQ(ClassName(edit_), L"Edit");
    EXPECT_EQ(WindowText(edit_), L"");
    // The edit control takes WS_BORDER off its style and draws the border itself (below).
    EXPECT_EQ(Style(edit_) & ~(LONG_PTR)WS_BORDER,
              (LONG_PTR)(WS_CHILD | WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL));
    EXPECT_EQ(GetWindowLongPtrW(edit_, GWL_EXSTYLE), 0);
    RECT rc = ClientRectOf(edit_);
    EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}),
              (std::vector<LONG>{10, 10, 210, 35}));
    EXPECT_EQ(SendTo(edit_, EM_GETLIMITTEXT), 63);

    EXPECT_EQ(ClassName(button_), L"Button");
    EXPECT_EQ(WindowText(button_), L"押す");
    EXPECT_EQ(Style(button_), (LONG_PTR)(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON));
    EXPECT_EQ(GetWindowLongPtrW(button_, GWL_EXSTYLE), 0);
    rc = ClientRectOf(button_);
    EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}),
              (std::vector<LONG>{85, 45, 135, 75}));
}

TEST_F(Vemblo02, EditBoxHasAPlainOnePixelBorder)
{
    // WS_BORDER, without a sunken client edge: a one-pixel frame in the window-frame colour
    // around the edit box's rectangle (10, 10)-(210, 35), on the white of the main window.
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_NE(frame, white);
    Pixels shown = CaptureClient(main_);
    auto ring = [&](int left, int top, int right, int bottom, COLORREF color) {
        int wrong = 0;
        for (int x = left; x < right; ++x)
            wrong += (shown.At(x, top) != color) + (shown.At(x, bottom - 1) != color);
        for (int y = top; y < bottom; ++y)
            wrong += (shown.At(left, y) != color) + (shown.At(right - 1, y) != color);
        return wrong;
    };
    EXPECT_EQ(ring(10, 10, 210, 35, frame), 0) << "pixels of the frame in another colour";
    EXPECT_EQ(ring(9, 9, 211, 36, white), 0) << "pixels around the frame not white";
}

TEST_F(Vemblo02, TypingGoesIntoTheEditBoxAndEnterAndTabDoNothing)
{
    ASSERT_TRUE(Type(L"ab"));
    EXPECT_TRUE(EditHolds(L"ab"));
    // No dialog manager: Enter presses no button and Tab moves no focus.
    SendKeyChord({}, VK_RETURN);
    SendKeyChord({}, VK_TAB);
    ASSERT_TRUE(Type(L"c"));
    EXPECT_TRUE(EditHolds(L"abc"));
    EXPECT_TRUE(NoMessageBox(program_.Pid(), 0ms));
}

TEST_F(Vemblo02, ButtonShowsAllSixtyThreeCharactersAndEmptiesTheEditBox)
{
    std::wstring seventy;
    for (int i = 0; i < 70; ++i)
        seventy.push_back(L"abcdefghij"[i % 10]);
    ASSERT_TRUE(Type(seventy));
    // Typing stops at 63 characters.
    ASSERT_TRUE(EditHolds(seventy.substr(0, 63)))
        << "the edit box holds " << WindowText(edit_).size() << " characters";

    MessageBoxInfo box = PressButton();
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, seventy.substr(0, 63));
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.owner, main_);
    // The edit box is emptied only once the box is closed.
    EXPECT_EQ(WindowText(edit_), seventy.substr(0, 63));
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(EditHolds(L""));

    // The focus is back in the edit box after the message box.
    ASSERT_TRUE(Type(L"xyz"));
    EXPECT_TRUE(EditHolds(L"xyz"));
}

TEST_F(Vemblo02, EmptyEditBoxGivesAnEmptyMessage)
{
    MessageBoxInfo box = PressButton();
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, L"");
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDOK}));
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
    EXPECT_TRUE(program_.IsRunning());
}

// The close question itself is the shell's; its No keeps both controls as they were, and they
// still work.
TEST_F(Vemblo02, NoAtTheCloseQuestionKeepsBothControls)
{
    ASSERT_TRUE(Type(L"keep"));
    ASSERT_TRUE(EditHolds(L"keep"));

    RequestClose(main_);
    MessageBoxInfo box = WaitForMessageBox(program_.Pid());
    ASSERT_TRUE(box.hwnd) << DescribeWindows(program_.Pid());
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDNO));

    EXPECT_TRUE(program_.IsRunning());
    EXPECT_TRUE(IsWindowVisible(edit_));
    EXPECT_TRUE(IsWindowVisible(button_));
    EXPECT_EQ(WindowText(edit_), L"keep");
    EXPECT_EQ(WindowText(button_), L"押す");
    box = PressButton();
    ASSERT_TRUE(box.hwnd);
    EXPECT_EQ(box.text, L"keep");
    ASSERT_TRUE(AnswerMessageBox(box.hwnd, IDOK));
}

}  // namespace vemblo02_test
