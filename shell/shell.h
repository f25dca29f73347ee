// The application shell: the start-up, main window, message loop and close question that every
// program shares. A program describes itself in one constant `shellConfig` and supplies its
// window procedure (or, for a dialog-based program, its dialog procedure); the shell supplies
// WinMain. The same source builds as wide (UNICODE) and as narrow (code page 932) code.
#pragma once

#include <windows.h>

// Which icon the main window class shows.
enum class ShellIcon {
    None,     // no class icon
    System,   // the system application icon
    Program,  // the program's own icon resource "MYICON"
};

// How the message loop handles each message before TranslateMessage and DispatchMessage.
enum class ShellLoop {
    Plain,                     // translate and dispatch only
    Accelerators,              // "MYACCEL" translated for the main window first
    ModelessThenAccelerators,  // the modeless dialog `hDlg` first, then the accelerators
};

struct ShellConfig {
    // A window program: its class, main window and loop.
    LPCTSTR pszClassName = nullptr;
    LPCTSTR pszTitle = TEXT("");
    WNDPROC pfnWndProc = nullptr;
    UINT uClassStyle = CS_HREDRAW | CS_VREDRAW;
    ShellIcon icon = ShellIcon::None;
    LPCTSTR pszMenu = nullptr;  // the class menu, "MYMENU", or none
    DWORD dwStyle = WS_OVERLAPPEDWINDOW;
    int nWidth = CW_USEDEFAULT;
    int nHeight = CW_USEDEFAULT;
    ShellLoop loop = ShellLoop::Plain;

    // The close question asked by ConfirmClose: its title and MessageBox flags.
    LPCTSTR pszCloseTitle = nullptr;
    UINT uCloseFlags = MB_YESNO;

    // Called once the main window has been shown and updated, before the loop starts.
    void (*pfnAfterShow)(HWND hwnd) = nullptr;

    // A dialog-based program: the template of its main dialog box and its procedure.
    // When set, no window class is registered and the dialog manager runs the program.
    LPCTSTR pszDialog = nullptr;
    DLGPROC pfnDlgProc = nullptr;
};

// Defined by each program.
extern const ShellConfig shellConfig;

// Kept by the shell for the program.
extern HINSTANCE hInst;  // the program's instance
extern HWND hwndMain;    // the main window, once shown
extern HWND hDlg;        // a modeless dialog box that the loop serves; set by the program

ATOM RegisterMainClass(HINSTANCE hInstance);
BOOL CreateMainWindow(HINSTANCE hInstance, int nCmdShow);

// Asks "終了してもよろしいですか" with the program's title and flags; TRUE when the answer is Yes.
BOOL ConfirmClose(HWND hwnd);
