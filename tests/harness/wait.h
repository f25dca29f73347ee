// Waiting for a condition with a deadline: the one way a test waits.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace harness {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// How long a test waits for something a user would see at once.
constexpr Duration kWait = 5s;
// How long a test waits for a program to show its first window: a start under Wine, on a busy
// machine, takes longer than an answer to an action.
constexpr Duration kStartWait = 20s;

// Polls `condition` every `poll` until it holds or `timeout` passes (Scaled); returns its last
// value. A moment that passes within a few milliseconds needs a poll of 1 ms.
bool WaitFor(const std::function<bool()>& condition, Duration timeout = kWait,
             Duration poll = 50ms);

// A wait of the harness on this machine: `wait` times the whole number in the environment
// variable TEST_WAIT_SCALE (scripts/test.sh sets it on the emulated machine, which is slower),
// or `wait` itself. Every deadline of the harness goes through it, and no test has one of its own.
Duration Scaled(Duration wait);
// Scaled, in the milliseconds that the system's waits take.
DWORD ScaledMs(Duration wait);

}  // namespace harness
