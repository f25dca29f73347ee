/*
 * Runs a whole program from the constant shellConfig, which supplies the procedures, resource
 * names and options. WinMain either hands control to a modal dialog box or registers a class,
 * creates and shows the window, and pumps messages until WM_QUIT. hInst is set before either path,
 * so window and dialog procedures can use it from their first message.
 */
#include "shell.h"

HINSTANCE hInst;
// Still NULL while the window handles its creation messages and first paint; CreateMainWindow sets
// it afterwards, just before pfnAfterShow.
HWND hwndMain;
// Only read here: while it is NULL, the message loop skips IsDialogMessage.
HWND hDlg;

// LR_SHARED leaves the icon owned by the system, so nothing here destroys it.
static HICON LoadClassIcon(HINSTANCE hInstance)
{
    switch (shellConfig.icon) {
    case ShellIcon::System:
        return (HICON)LoadImage(NULL, IDI_APPLICATION, IMAGE_ICON, 0, 0,
                                LR_DEFAULTSIZE | LR_SHARED);
    case ShellIcon::Program:
        return (HICON)LoadImage(hInstance, TEXT("MYICON"), IMAGE_ICON, 0, 0,
                                LR_DEFAULTSIZE | LR_SHARED);
    case ShellIcon::None:
        break;
    }
    return NULL;
}

ATOM RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASSEX wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = shellConfig.uClassStyle;
    wc.lpfnWndProc = shellConfig.pfnWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadClassIcon(hInstance);
    wc.hCursor = (HCURSOR)LoadImage(NULL, IDC_ARROW, IMAGE_CURSOR, 0, 0,
                                    LR_DEFAULTSIZE | LR_SHARED);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = shellConfig.pszMenu;
    wc.lpszClassName = shellConfig.pszClassName;
    // The small icon is a second load of the same image at the default (large) size.
    wc.hIconSm = LoadClassIcon(hInstance);
    return RegisterClassEx(&wc);
}

BOOL CreateMainWindow(HINSTANCE hInstance, int nCmdShow)
{
    HWND hwnd = CreateWindowEx(0, shellConfig.pszClassName, shellConfig.pszTitle,
                               shellConfig.dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                               shellConfig.nWidth, shellConfig.nHeight, NULL, NULL, hInstance,
                               NULL);
    if (hwnd == NULL)
        return FALSE;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    hwndMain = hwnd;
    if (shellConfig.pfnAfterShow != nullptr)
        shellConfig.pfnAfterShow(hwnd);
    return TRUE;
}

// Anything but Yes, including a message box that could not be shown, counts as a refusal.
// uCloseFlags must therefore offer a Yes button.
BOOL ConfirmClose(HWND hwnd)
{
    return MessageBox(hwnd, TEXT("終了してもよろしいですか"), shellConfig.pszCloseTitle,
                      shellConfig.uCloseFlags) == IDYES;
}

static int RunMessageLoop(HACCEL hAccel)
{
    MSG msg;
    BOOL bRet;
    while ((bRet = GetMessage(&msg, NULL, 0, 0)) != 0) {
        if (bRet == -1)
            return 0;  // no WM_QUIT to take an exit code from
        // The dialog gets the message before the accelerators do. A message that either one
        // handles must not be dispatched again, hence the continue.
        if (shellConfig.loop == ShellLoop::ModelessThenAccelerators && hDlg != NULL &&
            IsDialogMessage(hDlg, &msg))
            continue;
        // Accelerators belong to the main window, whichever window the key was sent to.
        if (shellConfig.loop != ShellLoop::Plain && TranslateAccelerator(hwndMain, hAccel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The exit code is the value given to PostQuitMessage.
    return (int)msg.wParam;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    hInst = hInstance;

    if (shellConfig.pszDialog != nullptr) {
        // The dialog box is the main window; the dialog manager's own loop runs the program.
        DialogBoxParam(hInstance, shellConfig.pszDialog, NULL, shellConfig.pfnDlgProc, 0);
        // The dialog's result is dropped: the exit code is 0 even if the dialog could not be
        // created.
        return 0;
    }

    if (RegisterMainClass(hInstance) == 0)
        return 0;
    if (!CreateMainWindow(hInstance, nCmdShow))
        return 0;

    HACCEL hAccel = NULL;
    if (shellConfig.loop != ShellLoop::Plain)
        hAccel = LoadAccelerators(hInstance, TEXT("MYACCEL"));
    return RunMessageLoop(hAccel);
}
