/*
 * Positions windows above the screen centre and takes gallery shots of message boxes. A box must
 * already be requested when its shot starts, since the shot only waits for it, checks it, captures
 * it beside its owner and finally answers it.
 */
#include "boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gallery {

void PlaceAboveCentre(HWND hwnd, int besideWidth)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    // Centres the window together with besideWidth: on a 1920-pixel screen, widths 400 and 200
    // give x = 660.
    int x = (GetSystemMetrics(SM_CXSCREEN) - width - besideWidth) / 2;
    // A message box is about 110 pixels high.
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 60 - height;
    // A tall window stops at the top edge: height 500 on a 1080-pixel screen gives y = -20, raised
    // to 0.
    SetWindowPos(hwnd, NULL, std::max(x, 0), std::max(y, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::Barrier(hwnd);
}

void ShotMessageBox(const std::wstring& caption, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer, HWND with)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    harness::MessageBoxInfo box = harness::WaitForMessageBox(pid);
    ASSERT_TRUE(box.hwnd) << "no message box; windows:" << harness::DescribeWindows(pid);
    // A failed check returns from this function alone, with the box still unanswered.
    ASSERT_EQ(box.title, title);
    ASSERT_EQ(box.text, text);
    ASSERT_EQ(box.owner, owner);
    // `with` may be NULL: a barrier on it returns at once, and Around leaves it out.
    WaitStill({owner, box.hwnd, with});
    ShotArea(caption, Around({owner, box.hwnd, with}));
    ASSERT_TRUE(harness::AnswerMessageBox(box.hwnd, answer));
}

void ShotCloseQuestion(const std::wstring& caption, HWND owner, const std::wstring& title,
                       int answer)
{
    harness::RequestClose(owner);
    ShotMessageBox(caption, owner, title, L"終了してもよろしいですか", answer);
}

}  // namespace gallery
