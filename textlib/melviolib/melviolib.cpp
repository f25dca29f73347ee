// melviolib: the text-output library. It keeps no state, so any thread may call it.
#include "melviolib.h"

BOOL __cdecl MyTextOut(HDC hdc, int x, int y, LPCWSTR pszText)
{
    // The caller learns nothing from a failed TextOutW: nothing is drawn, and the answer is TRUE.
    TextOutW(hdc, x, y, pszText, lstrlenW(pszText));
    return TRUE;
}

// The entry point does nothing, so loading the library never fails on its account. C linkage:
// the runtime's start-up code looks for DllMain by its plain name.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
