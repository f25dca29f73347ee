// MyTextOut, the one function of the text-output library melviolib.dll. The library, the program
// linked against it and the program that loads it at run time all take it from this declaration.
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// Draws the whole null-terminated string at (x, y) of the device context, with the text
// alignment, font and colours that the caller has set there. Returns TRUE in every case.
// __cdecl keeps the 32-bit symbol the plain name "MyTextOut" with every toolchain, so the
// import library that any of them builds from melviolib.def matches what the clients call.
BOOL __cdecl MyTextOut(HDC hdc, int x, int y, LPCWSTR pszText);

#ifdef __cplusplus
}
#endif
