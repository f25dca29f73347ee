// melvio02: the same line of text as melvio01, drawn through MyTextOut of melviolib.dll, but the
// library is bound at run time: loaded while the main window is created, looked up by name and
// freed once closing is confirmed. Without the library the program still starts, and says so.
#include "shell.h"
#include "melviolib.h"

static const WCHAR szLibrary[] = L"melviolib.dll";
static const WCHAR szText[] = L"ミルテアWindowsプログラミング";

static HMODULE hLib;                      // the library while we hold it
static decltype(&MyTextOut) pfnMyTextOut;  // its MyTextOut; NULL while none is bound

// Loads the library from the directory whose path fills the first cchDir characters of
// pszPath (a buffer of MAX_PATH characters). A full path is looked up in that one place only.
static HMODULE LoadFromDirectory(LPWSTR pszPath, UINT cchDir)
{
    if (cchDir == 0 || cchDir + 1 + ARRAYSIZE(szLibrary) > MAX_PATH)
        return NULL;
    if (pszPath[cchDir - 1] != L'\\')
        pszPath[cchDir++] = L'\\';
    lstrcpyW(pszPath + cchDir, szLibrary);
    return LoadLibraryW(pszPath);
}

// The same two directories as the search below, each by full path, for Windows 7 without the
// update that brought the LOAD_LIBRARY_SEARCH_* flags (KB2533623): it refuses them.
static HMODULE LoadByFullPath(void)
{
    WCHAR szPath[MAX_PATH];
    UINT cch = GetModuleFileNameW(NULL, szPath, MAX_PATH);
    if (cch < MAX_PATH) {
        // The program's directory ends at the last backslash of its file name.
        while (cch > 0 && szPath[cch - 1] != L'\\')
            cch--;
        HMODULE hModule = LoadFromDirectory(szPath, cch);
        if (hModule != NULL)
            return hModule;
    }
    cch = GetSystemDirectoryW(szPath, MAX_PATH);
    return cch < MAX_PATH ? LoadFromDirectory(szPath, cch) : NULL;
}

// A failed binding leaves the choice to the close question, asked before the window is shown.
static void BindLibrary(HWND hwnd)
{
    // Only the program's own directory and the system directory are searched: a melviolib.dll
    // lying in the current directory (a download folder, a share) must never run as our code.
    hLib = LoadLibraryExW(szLibrary, NULL,
                          LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (hLib == NULL && GetLastError() == ERROR_INVALID_PARAMETER)
        hLib = LoadByFullPath();
    if (hLib == NULL) {
        MessageBoxW(hwnd, L"dll読み込み失敗", L"Error", MB_OK | MB_ICONWARNING);
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    // GetProcAddress returns a generic FARPROC; the export really has the declared type.
    pfnMyTextOut = (decltype(pfnMyTextOut))(void*)GetProcAddress(hLib, "MyTextOut");
    if (pfnMyTextOut == NULL) {
        FreeLibrary(hLib);
        hLib = NULL;
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
    }
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        BindLibrary(hwnd);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        // Without a bound function the window stays blank.
        if (pfnMyTextOut != NULL)
            pfnMyTextOut(hdc, 10, 10, szText);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        if (ConfirmClose(hwnd)) {
            if (hLib != NULL) {
                FreeLibrary(hLib);
                hLib = NULL;
                pfnMyTextOut = NULL;
            }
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
    .pszClassName = L"melvio02",
    .pszTitle = L"ミルテアWindowsプログラミング",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO,
};
