// ruvaxel's dialog "MYDLG" as its tests and the gallery use it: the control ids, and the clock
// as a time server tells it to ruvaxel: NTP seconds, counted from 1900 in UTC.
// Wine's SetSystemTime accepts only a time within half a second of its own clock, and ruvaxel
// drops the fraction of the server's time: a reply of the whole second that has just begun is
// the one that sets the clock.
#pragma once

#include <windows.h>

namespace ruvaxel_view {

constexpr int kServer = 1001;      // host name or dotted address of the time server
constexpr int kServerPort = 1002;  // UDP port of the server
constexpr int kLocalPort = 1003;   // local UDP port to receive the reply on
constexpr int kClock = 1004;       // the computer's local time

const ULONGLONG kFileTimeUnitsPerSecond = 10000000;
const ULONGLONG kFileTimeToNtpSeconds = 11644473600ull - 2208988800ull;  // 1601 -> 1900

inline ULONGLONG NowFileTime()
{
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
}

// Waits for the next second to begin, unless one began less than 50 ms ago; the NTP seconds of
// that second.
inline DWORD NtpSecondJustBegun()
{
    for (;;) {
        ULONGLONG now = NowFileTime();
        ULONGLONG ms = now / 10000 % 1000;
        if (ms < 50)
            return (DWORD)(now / kFileTimeUnitsPerSecond - kFileTimeToNtpSeconds);
        Sleep((DWORD)(1000 - ms));
    }
}

}  // namespace ruvaxel_view
