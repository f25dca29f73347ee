// snapshot PROGRAM OUT.bmp: starts PROGRAM (built beside this tool) in a fresh directory, waits
// until its main window has been painted and holds still, saves the window as it is on the
// screen and ends the program. Exit code 0 when the picture was saved.
#include "harness.h"

#include <cstdio>

using namespace harness;

namespace {

// The program's largest visible top-level window: its main window or main dialog box.
HWND LargestWindow(DWORD pid)
{
    HWND best = NULL;
    LONG bestArea = 0;
    for (HWND hwnd : TopLevelWindows(pid)) {
        SIZE size = WindowSize(hwnd);
        if (size.cx * size.cy > bestArea) {
            best = hwnd;
            bestArea = size.cx * size.cy;
        }
    }
    return best;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fwprintf(stderr, L"usage: snapshot PROGRAM OUT.bmp\n");
        return 2;
    }
    Program program(argv[1]);
    HWND hwnd = NULL;
    WaitFor([&] { return (hwnd = LargestWindow(program.Pid())) != NULL; }, 10s);
    if (hwnd == NULL) {
        fwprintf(stderr, L"snapshot: %ls showed no window\n", argv[1]);
        return 1;
    }
    // Painted and still: two captures in a row are the same (a clock may never hold still).
    Pixels last;
    WaitFor(
        [&] {
            Pixels now = CaptureWindow(hwnd);
            bool still = now == last;
            last = now;
            return still;
        },
        3s);
    return last.SaveBmp(argv[2]) ? 0 : 1;
}
