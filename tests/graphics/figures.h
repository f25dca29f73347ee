// What the picture tests of tulvar02 to tulvar06 share: the colours they look for, and the
// picture a program shows once it has painted.
#pragma once

#include "harness.h"

#include <gtest/gtest.h>

namespace figures {

using namespace harness;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

// Starts `program` (its main window's class has its name) and returns its client area once it
// shows `picture`: a failure if it shows another, and an empty picture if no window came.
inline Pixels ShownPicture(const wchar_t* program, const PictureFn& picture)
{
    Program started(program);
    HWND hwnd = StartAndWaitForPicture(started, program, picture);
    if (!hwnd)
        return Pixels();
    Pixels shown = CaptureClient(hwnd);
    EXPECT_TRUE(shown == picture(ClientSize(hwnd))) << "the captured client area is not the expected picture";
    return shown;
}

}  // namespace figures
