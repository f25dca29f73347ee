/*
 * Polls a condition against a steady-clock deadline, checking before the first sleep.
 */
#include "wait.h"

namespace harness {

bool WaitFor(const std::function<bool()>& condition, Duration timeout, Duration poll)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        // The condition may have turned true since the check above.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        Sleep((DWORD)poll.count());
    }
}

}  // namespace harness
