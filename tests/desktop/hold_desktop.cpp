// Keeps a Wine desktop up for a whole run. Wine's desktop process ends about a second after the
// last program on it has closed, and the next program starts it again; the one that starts it
// then also hands it its standard output, so a test runner that waits for that output to close
// waits for the desktop too. This program, started with the desktop, has no window and waits
// until the wineserver ends it, so the desktop stays between the tests.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Joins the desktop: Wine starts the desktop process, if it is not up, for the first
    // process that asks for its window.
    GetDesktopWindow();
    Sleep(INFINITE);
    return 0;
}
