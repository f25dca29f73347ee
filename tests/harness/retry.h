// Making an attempt again that the platform, not the program, can spoil.
#pragma once

#include <functional>
#include <string>

namespace harness {

// Runs `attempt` until it reports success, three times at most, and reports in the test's output
// every attempt after the first, with `what` was tried: a retry that hides a race in the harness
// or the program is a fault to find. Under Wine the display's own pointer stays where it started
// and a late event of the display can pull the pointer back there, and a key pressed as a menu
// opens is now and then lost: an attempt spoilt that way is made again, while a program that
// gets it wrong fails every time.
bool Retried(const std::string& what, const std::function<bool()>& attempt, int times = 3);

}  // namespace harness
