#include "wait.h"

namespace harness {

Duration Scaled(Duration wait)
{
    static const int scale = [] {
        wchar_t text[16] = L"";
        GetEnvironmentVariableW(L"TEST_WAIT_SCALE", text, 16);
        int value = _wtoi(text);
        return value > 1 ? value : 1;
    }();
    return wait * scale;
}

DWORD ScaledMs(Duration wait)
{
    return (DWORD)Scaled(wait).count();
}

bool WaitFor(const std::function<bool()>& condition, Duration timeout, Duration poll)
{
    auto deadline = std::chrono::steady_clock::now() + Scaled(timeout);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        Sleep((DWORD)poll.count());
    }
}

}  // namespace harness
