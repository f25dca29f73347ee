// norvash01: a worker thread draws the time to the millisecond into the main window while the
// event object "MyEvent" is set, and waits while it is reset. Each left click flips the event;
// closing ends the worker in order before the window goes.
#include "shell.h"

struct ThreadParam {
    HWND hwndMain;       // the worker draws into this window
    volatile LONG bEnd;  // set to 1 by the main thread at close; read by the worker after each wait
};

static ThreadParam threadParam;
static HANDLE hEvent;  // "MyEvent", manual reset: shared by every copy of the program
static HANDLE hThread;
static DWORD dwThreadId;
static int bClockRunning;  // whether this copy last set the event

static HFONT CreateClockFont()
{
    return CreateFontW(48, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
}

static DWORD WINAPI ClockThreadProc(LPVOID pvParam)
{
    ThreadParam* pParam = (ThreadParam*)pvParam;

    // The worker draws through a DC of its own, which sends no messages to the window: the main
    // thread may wait for the worker without a deadlock.
    HDC hdc = GetDC(pParam->hwndMain);
    HFONT hFont = CreateClockFont();
    SelectObject(hdc, hFont);
    SetTextColor(hdc, RGB(255, 0, 0));  // the white opaque background covers the last drawing

    while (!pParam->bEnd) {
        Sleep(10);
        SYSTEMTIME st;
        GetLocalTime(&st);
        WCHAR szTime[64];
        wsprintfW(szTime, L"%02d:%02d:%02d-%03d", st.wHour, st.wMinute, st.wSecond,
                  st.wMilliseconds);
        TextOutW(hdc, 10, 10, szTime, lstrlenW(szTime));
        WaitForSingleObject(hEvent, INFINITE);
    }

    ReleaseDC(pParam->hwndMain, hdc);
    DeleteObject(hFont);
    return 0;
}

// Called once the window has been shown and painted: a drawing made before that first paint
// would be erased by it, and the window would start without its stopped clock.
static void StartClockThread(HWND hwnd)
{
    hEvent = CreateEventW(NULL, TRUE, FALSE, L"MyEvent");
    threadParam.bEnd = 0;
    threadParam.hwndMain = hwnd;
    hThread = CreateThread(NULL, 0, ClockThreadProc, &threadParam, 0, &dwThreadId);
}

static void EndClockThread()
{
    // A set event wakes a waiting worker, which then finds the end flag.
    SetEvent(hEvent);
    InterlockedExchange(&threadParam.bEnd, 1);
    // Another copy may reset the shared event before our worker has seen the flag, and the worker
    // would wait again: the event is set again until the worker has ended. A thread that was never
    // started fails the wait at once.
    while (WaitForSingleObject(hThread, 100) == WAIT_TIMEOUT)
        SetEvent(hEvent);
    CloseHandle(hThread);
    CloseHandle(hEvent);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
        if (bClockRunning) {
            ResetEvent(hEvent);
            bClockRunning = 0;
        } else {
            SetEvent(hEvent);
            bClockRunning = 1;
        }
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd)) {
            EndClockThread();
            DestroyWindow(hwnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"norvash01",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO,
    .pfnAfterShow = StartClockThread,
};
