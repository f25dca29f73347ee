#include "pointer.h"

#include "harness.h"

namespace harness {

bool MovePointer(HWND hwnd, int x, int y)
{
    POINT target = {x, y};
    ClientToScreen(hwnd, &target);
    SendMouseMove(hwnd, x, y);
    int steady = 0;
    return WaitFor([&] {
        Barrier(hwnd);
        POINT now;
        GetCursorPos(&now);
        if (now.x != target.x || now.y != target.y) {
            steady = 0;
            SendMouseMove(hwnd, x, y);
            return false;
        }
        return ++steady >= 4;
    });
}

}  // namespace harness
