// cuzzet01: prints one page of ten red lines on the printer chosen in the common print dialog.
#include "shell.h"

#include <commdlg.h>

#include "resource.h"

#ifndef _WIN64
// The 32-bit program hands the print dialog and the spooler their structures at these sizes.
static_assert(sizeof(PRINTDLGW) == 66, "PRINTDLGW of the 32-bit platform");
static_assert(sizeof(DOCINFOW) == 20, "DOCINFOW of the 32-bit platform");
#endif

static const WCHAR szLine[] = L"ここが印刷されます";
static const WCHAR szDocName[] = L"Test";

// Shows the print dialog. Its library, comdlg32.dll, brings much of the shell with it, so it is
// loaded when the user asks to print rather than at every start, and freed once the dialog has
// handed back the printer's DC. It is one of the system's known DLLs: the loader takes it from
// the system directory only.
static BOOL ChoosePrinter(PRINTDLGW* ppd)
{
    HMODULE hComdlg = LoadLibraryW(L"comdlg32.dll");
    if (hComdlg == NULL)
        return FALSE;
    // GetProcAddress returns a generic FARPROC; the export really has the declared type.
    auto pfnPrintDlg = (decltype(&PrintDlgW))(void*)GetProcAddress(hComdlg, "PrintDlgW");
    BOOL bChosen = pfnPrintDlg != NULL && pfnPrintDlg(ppd);
    FreeLibrary(hComdlg);
    return bChosen;
}

// Asks for a printer and prints the page on it: 0 when the page went to the printer, -1 when
// the dialog was cancelled or failed.
static int PrintPage(HWND hwnd)
{
    PRINTDLGW pd;
    ZeroMemory(&pd, sizeof(pd));
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = hwnd;
    pd.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE |
               PD_HIDEPRINTTOFILE;
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nMinPage = 1;
    pd.nMaxPage = 1;
    pd.nCopies = 1;
    if (!ChoosePrinter(&pd))
        return -1;

    DOCINFOW di;
    ZeroMemory(&di, sizeof(di));
    di.cbSize = sizeof(di);
    di.lpszDocName = szDocName;
    StartDocW(pd.hDC, &di);
    StartPage(pd.hDC);

    // The printer's default font decides the line height, in printer dots.
    TEXTMETRICW tm;
    GetTextMetricsW(pd.hDC, &tm);
    for (int i = 0; i < 10; i++) {
        SetTextColor(pd.hDC, RGB(255, 0, 0));
        TextOutW(pd.hDC, 10, 30 + i * tm.tmHeight, szLine, lstrlenW(szLine));
    }

    EndPage(pd.hDC);
    EndDoc(pd.hDC);
    DeleteDC(pd.hDC);

    // The dialog's copy of the printer settings is not kept from one job to the next.
    if (pd.hDevMode != NULL)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames != NULL)
        GlobalFree(pd.hDevNames);
    return 0;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_PRINT:
            PrintPage(hwnd);
            break;
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"cuzzet01",
    .pszTitle = L"ミルテアプリンタ",
    .pfnWndProc = MainWndProc,
    .pszMenu = L"MYMENU",
};
