// daskel01: one name in three fonts, created with the window and deleted when closing is confirmed.
#include "shell.h"

static HFONT hFontGyosho;   // a Japanese brush-script face
static HFONT hFontFraktur;  // a blackletter face
static HFONT hFontMincho;   // a Japanese serif face

static const WCHAR szKanjiName[] = L"ヴォルネ";
static const WCHAR szLatinName[] = L"Vorune Astel";

static HFONT CreateFaceFont(BYTE charSet, LPCWSTR pszFace)
{
    // Where the face is not installed, the font mapper picks the closest one of the character set.
    return CreateFontW(40, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, charSet,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, pszFace);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // The DC is handed back with the last font selected: our fonts live until the window closes.
    SelectObject(hdc, hFontGyosho);
    TextOutW(hdc, 0, 0, szKanjiName, lstrlenW(szKanjiName));
    SelectObject(hdc, hFontFraktur);
    TextOutW(hdc, 0, 60, szLatinName, lstrlenW(szLatinName));
    SelectObject(hdc, hFontMincho);
    TextOutW(hdc, 0, 120, szKanjiName, lstrlenW(szKanjiName));
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        hFontGyosho = CreateFaceFont(SHIFTJIS_CHARSET, L"HG行書体");
        hFontFraktur = CreateFaceFont(ANSI_CHARSET, L"Fraktur JS");
        hFontMincho = CreateFaceFont(SHIFTJIS_CHARSET, L"ＭＳ 明朝");
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_CLOSE:
        if (ConfirmClose(hwnd)) {
            DeleteObject(hFontGyosho);
            DeleteObject(hFontFraktur);
            DeleteObject(hFontMincho);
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
    .pszClassName = L"daskel01",
    .pszTitle = L"ミルテアFont",
    .pfnWndProc = MainWndProc,
    .icon = ShellIcon::System,
    .pszCloseTitle = L"終了確認",
    .uCloseFlags = MB_YESNO | MB_ICONQUESTION,
};
