/*
 * Lets windows settle before saving their picture; for a message box, it first checks the wording
 * and answers the box last.
 */
#include "shots.h"

#include <gtest/gtest.h>

namespace gallery {

void ShotStill(const std::wstring& caption, std::initializer_list<HWND> windows)
{
    WaitStill(windows);
    Shot(caption, windows);
}

void ShotMessageBox(const std::wstring& caption, DWORD pid, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer, Duration timeout)
{
    harness::MessageBoxInfo box = harness::WaitForMessageBox(pid, timeout);
    ASSERT_TRUE(box.hwnd) << "no message box; windows:" << harness::DescribeWindows(pid);
    ASSERT_EQ(box.title, title);
    ASSERT_EQ(box.text, text);
    // The picture has to come before the answer, because pressing the button closes the box.
    ShotStill(caption, {owner, box.hwnd});
    ASSERT_TRUE(harness::AnswerMessageBox(box.hwnd, answer));
}

}  // namespace gallery
