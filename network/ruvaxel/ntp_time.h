// The time of an SNTP reply as the system clock takes it.
#pragma once

#include <windows.h>

// The request and the reply share one 48-byte header.
constexpr int NTP_PACKET_SIZE = 48;

// The integer seconds of the packet's transmit timestamp (offset 40, big-endian): seconds since
// 1900-01-01 00:00:00 UTC.
DWORD NtpTransmitSeconds(const BYTE* packet);

// Breaks NTP seconds down into a UTC SYSTEMTIME, whole seconds (wMilliseconds is 0).
void NtpSecondsToSystemTime(DWORD dwNtpSeconds, SYSTEMTIME* pst);
