#include "wait.h"

namespace harness {

bool WaitFor(const std::function<bool()>& condition, Duration timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        Sleep(50);
    }
}

}  // namespace harness
