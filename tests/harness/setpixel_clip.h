// Windows makes SetPixel and SetPixelV fail for a point outside the DC's clipping region; Wine
// draws nothing there but reports success. This makes a running program's own SetPixelV calls
// behave as on Windows, so that a test can see what the program does when a pixel fails.
#pragma once

#include <windows.h>

namespace harness {

// Points the program's imported SetPixelV at a small routine in the program that first asks
// PtVisible and fails for a point outside the clipping region, and otherwise calls the real
// SetPixelV. The program must be a 64-bit one that imports SetPixelV from gdi32.dll.
bool FailSetPixelOutsideClipping(HANDLE process);

}  // namespace harness
