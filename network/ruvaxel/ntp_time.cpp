#include "ntp_time.h"

// Seconds from 1900-01-01 (NTP) to 1970-01-01 (Unix).
static const DWORD NTP_TO_UNIX_SECONDS = 2208988800u;
// Seconds from 1601-01-01 (FILETIME) to 1970-01-01.
static const ULONGLONG FILETIME_TO_UNIX_SECONDS = 11644473600ull;
static const ULONGLONG FILETIME_UNITS_PER_SECOND = 10000000ull;

DWORD NtpTransmitSeconds(const BYTE* packet)
{
    const BYTE* p = packet + 40;
    return ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | p[3];
}

void NtpSecondsToSystemTime(DWORD dwNtpSeconds, SYSTEMTIME* pst)
{
    // The subtraction wraps modulo 2^32: after the NTP counter wrapped in 2036, small counts
    // still give the right time (until 2106).
    DWORD dwUnixSeconds = dwNtpSeconds - NTP_TO_UNIX_SECONDS;
    ULARGE_INTEGER t;
    t.QuadPart = (dwUnixSeconds + FILETIME_TO_UNIX_SECONDS) * FILETIME_UNITS_PER_SECOND;
    FILETIME ft = {t.LowPart, t.HighPart};
    FileTimeToSystemTime(&ft, pst);
}
