/*
 * Waiting, opening and answering build on one another: answering first opens the question, and
 * opening asks the window to close before it waits for the box and checks it.
 */
#include "close_question.h"

#include "input.h"
#include "window_info.h"

#include <gtest/gtest.h>

namespace harness {

MessageBoxInfo WaitForCloseQuestion(DWORD pid, HWND owner, const std::wstring& title,
                                    BoxIcon icon)
{
    MessageBoxInfo box = WaitForMessageBox(pid);
    EXPECT_TRUE(box.hwnd) << "no close question;" << DescribeWindows(pid);
    // Without a box there is nothing to compare, so one failure is reported instead of five.
    if (!box.hwnd)
        return box;
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, kCloseQuestion);
    EXPECT_EQ(box.buttonIds, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(box.icon, icon);
    if (owner != NULL)
        EXPECT_EQ(box.owner, owner);
    return box;
}

HWND OpenCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title, BoxIcon icon)
{
    RequestClose(hwnd);
    return WaitForCloseQuestion(pid, hwnd, title, icon).hwnd;
}

void AnswerCloseQuestion(DWORD pid, HWND hwnd, const std::wstring& title, int answer,
                         BoxIcon icon)
{
    HWND box = OpenCloseQuestion(pid, hwnd, title, icon);
    // A wrong title or icon does not stop the answer; a missing box does.
    ASSERT_TRUE(box);
    ASSERT_TRUE(AnswerMessageBox(box, answer));
}

}  // namespace harness
