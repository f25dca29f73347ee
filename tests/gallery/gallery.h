// The gallery: a short sequence of captioned pictures of each program, in the states a reader
// wants to see, driven by the test harness as the tests drive it. Each program's sequence is one
// test, named after the program's folder and the program: TEST(menus, sammick01). A test that
// cannot reach a state fails, so a picture is never of the wrong thing.
//
// gallery.exe writes into the folder named by the environment variable GALLERY_DIR: the
// pictures (FOLDER-PROGRAM-N.bmp, or the file given to ShotFile) and one line per picture in
// pictures.tsv: folder, program, file and caption, separated by tabs, in UTF-8.
#pragma once

#include "harness.h"

#include <initializer_list>
#include <string>

namespace gallery {

using harness::Duration;
using namespace std::chrono_literals;

// Saves the part of the screen that holds all of `windows` (a main window and its dialog, a
// menu, a message box) as the program's next picture.
void Shot(const std::wstring& caption, std::initializer_list<HWND> windows);
// Saves a rectangle of the screen (screen coordinates) as the program's next picture.
void ShotArea(const std::wstring& caption, const RECT& area);
// Copies a picture file (a printed page, for example) as the program's next picture; the file's
// extension is kept, and scripts/run.sh converts every picture to PNG.
void ShotFile(const std::wstring& caption, const std::wstring& path);

// Waits until the windows hold still on the screen (two captures in a row are the same), at
// most `timeout`: something that animates never does.
void WaitStill(std::initializer_list<HWND> windows, Duration timeout = 3s);

// The smallest screen rectangle that holds all of `windows`.
RECT Around(std::initializer_list<HWND> windows);

}  // namespace gallery
