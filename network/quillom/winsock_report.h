// What quillom shows of a Winsock start-up: the requested version and six lines of text.
#pragma once

#include <winsock2.h>

constexpr int REPORT_LINES = 6;
constexpr int REPORT_LINE_SIZE = 128;

struct WinsockReport {
    BYTE bMajor;  // requested major version
    BYTE bMinor;  // requested minor version
    char szLine[REPORT_LINES][REPORT_LINE_SIZE];  // in drawing order
};

// Writes the six lines from what WSAStartup filled in; no line outgrows its buffer.
void WriteReportLines(const WSADATA* pData, WinsockReport* pReport);
