/*
 * Calls the attempt until it returns true or `times` runs out; with `times` at 0 it is never
 * called.
 */
#include "retry.h"

#include <cstdio>

namespace harness {

bool Retried(const std::string& what, const std::function<bool()>& attempt, int times)
{
    for (int i = 0; i < times; ++i) {
        if (i > 0) {
            std::printf("[ RETRY    ] %s: attempt %d of %d\n", what.c_str(), i + 1, times);
            std::fflush(stdout);
        }
        if (attempt())
            return true;
    }
    return false;
}

}  // namespace harness
