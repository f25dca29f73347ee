// The close question as a menu's exit command brings it up: the question that closing the window
// asks (the shell's table checks that one in full), and its Yes.
#pragma once

#include "harness.h"

#include <gtest/gtest.h>

namespace menus_close_question {

// Waits for the close question that the exit command just asked for, and answers Yes: the
// program ends with 0.
inline void ExpectItEndsTheProgram(harness::Program& program)
{
    harness::MessageBoxInfo box = harness::WaitForMessageBox(program.Pid());
    ASSERT_TRUE(box.hwnd) << harness::DescribeWindows(program.Pid());
    EXPECT_EQ(box.title, L"確認");
    EXPECT_EQ(box.text, L"終了してもよろしいですか");
    ASSERT_TRUE(harness::AnswerMessageBox(box.hwnd, IDYES));
    EXPECT_EQ(program.WaitExit(), 0u);
}

}  // namespace menus_close_question
