// Looks like the text-output library from outside, but its one export has another name.
#include <windows.h>

extern "C" __declspec(dllexport) BOOL MyTextOutW(HDC hdc, int x, int y, LPCWSTR pszText)
{
    return TextOutW(hdc, x, y, pszText, lstrlenW(pszText));
}
