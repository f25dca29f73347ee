#include "winsock_report.h"

void WriteReportLines(const WSADATA* pData, WinsockReport* pReport)
{
    char (*szLine)[REPORT_LINE_SIZE] = pReport->szLine;
    wsprintfA(szLine[0], "wVersion = %d.%d", LOBYTE(pData->wVersion), HIBYTE(pData->wVersion));
    wsprintfA(szLine[1], "wHighVersion = %d.%d", LOBYTE(pData->wHighVersion),
              HIBYTE(pData->wHighVersion));
    // The platform's texts may be longer than a line (up to 256 and 128 characters): the
    // precision cuts them so that each line, with its name, fills at most 127 bytes.
    wsprintfA(szLine[2], "szDescription = %.111s", pData->szDescription);
    wsprintfA(szLine[3], "szSystemStatus = %.110s", pData->szSystemStatus);
    wsprintfA(szLine[4], "iMaxSockets = %d", (unsigned short)pData->iMaxSockets);
    wsprintfA(szLine[5], "iMaxUdpDg = %d", (unsigned short)pData->iMaxUdpDg);
}
