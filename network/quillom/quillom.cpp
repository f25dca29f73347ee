// quillom: shows what Winsock reports when it is started with a version the user chooses.
#include "shell.h"

#include "resource.h"
#include "winsock_report.h"

static WinsockReport report;  // blank until the first successful inspection
static WinsockReport* pReport;

static INT_PTR CALLBACK StartupDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The edits are left empty: every request is typed afresh.
        pReport = (WinsockReport*)lParam;
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // Only the low 8 bits count; an empty edit or one that holds no number gives 0.
            pReport->bMajor = (BYTE)GetDlgItemInt(hwndDlg, IDC_MAJOR, NULL, FALSE);
            pReport->bMinor = (BYTE)GetDlgItemInt(hwndDlg, IDC_MINOR, NULL, FALSE);
            EndDialog(hwndDlg, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(hwndDlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// Starts Winsock with the requested version, keeps what it reports and releases it at once.
static int InspectWinsock(HWND hwnd, WinsockReport* pRecord)
{
    WSADATA wsaData;
    if (WSAStartup(MAKEWORD(pRecord->bMajor, pRecord->bMinor), &wsaData) != 0) {
        MessageBoxA(hwnd, "WSAStartup関数失敗", "ミルテアWindowsプログラミング", MB_OK);
        return -1;
    }
    WriteReportLines(&wsaData, pRecord);
    WSACleanup();
    return 0;
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < REPORT_LINES; ++i)
        TextOutA(hdc, 10, 20 + 20 * i, report.szLine[i], lstrlenA(report.szLine[i]));
    EndPaint(hwnd, &ps);
}

static void OnStartupCommand(HWND hwnd)
{
    if (DialogBoxParamA(hInst, "MYSTARTUP", hwnd, StartupDlgProc, (LPARAM)&report) != IDOK)
        return;
    if (InspectWinsock(hwnd, &report) == 0)
        InvalidateRect(hwnd, NULL, TRUE);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_STARTUP:
            OnStartupCommand(hwnd);
            break;
        case IDM_EXIT:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        }
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = "quillom",
    .pszTitle = "ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszMenu = "MYMENU",
    .nWidth = 313,
    .nHeight = 227,
    .pszCloseTitle = "確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
