// The gallery: a short sequence of captioned pictures of each program, in the states a reader
// wants to see, driven by the test harness as the tests drive it. Each program's sequence is one
// test, named after the program's folder and the program: TEST(menus, sammick01). A test that
// cannot reach a state fails, so a picture is never of the wrong thing; once a check of the
// sequence has failed, no further picture is taken.
//
// gallery.exe writes into the folder named by the environment variable GALLERY_DIR: the
// pictures (FOLDER-PROGRAM-N.bmp, or the file given to ShotFile) and one line per picture in
// pictures.tsv: folder, program, file, caption, two fields for a sound, then the names of the
// lines of code that make the picture's state (MadeBy), separated by tabs, in UTF-8. A sound
// that a program played (SoundRecording) is saved the same way, as FOLDER-PROGRAM-N.wav; its
// two fields are the moment marked on it, in milliseconds from its start, and what happened
// then ("click"), and are empty for a picture.
#pragma once

#include "harness.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gallery {

using harness::Duration;
using namespace std::chrono_literals;

// Names the lines of code that make the state of the next picture (or sound) of the running
// test; its caption on the page links to them. Each name is "FILE: TEXT": a file of the
// program's own folder ("daskel01.cpp") or of the tree ("shell/shell.cpp"), and the text of the
// one line where those lines begin ("case WM_PAINT:", "static void OnPaint", "MYMENU MENU",
// "IDM_ABOUT"); "FILE: OUTER > TEXT" looks for TEXT within the lines of OUTER.
// scripts/gallery/sources.py says which lines a name stands for; the page fails when a name
// is not found, is found in more than one place, or a picture names none.
void MadeBy(std::vector<std::string> names);

// The shell's close question, which every program that asks before closing asks through.
inline const char kConfirmClose[] = "shell/shell.cpp: BOOL ConfirmClose";

// Saves the part of the screen that holds all of `windows` (a main window and its dialog, a
// menu, a message box) as the program's next picture.
void Shot(const std::wstring& caption, std::initializer_list<HWND> windows);
// Shot, with the mouse pointer drawn where it is, as a screenshot tool draws it; the picture
// grows to hold the pointer when it is outside the windows.
void ShotWithPointer(const std::wstring& caption, std::initializer_list<HWND> windows);
// Saves a rectangle of the screen (screen coordinates) as the program's next picture.
void ShotArea(const std::wstring& caption, const RECT& area);
// Copies a picture file (a printed page, for example) as the program's next picture; the file's
// extension is kept, and scripts/run.sh converts every picture to PNG.
void ShotFile(const std::wstring& caption, const std::wstring& path);

// Waits until the windows hold still on the screen (two captures in a row are the same), at
// most `timeout`: something that animates never does.
void WaitStill(std::initializer_list<HWND> windows, Duration timeout = 3s);

// Moves `window` (a message box or dialog), without activating it, just right of `anchor` (its
// owner) where the screen has room, else just below it: a picture of both then stays small and
// shows all of each. A window that lies over its owner already, or that has room on neither
// side, stays where it is.
void PlaceBeside(HWND window, HWND anchor);

// PlaceBeside, then Shot of both: a message box or dialog with its owner.
void ShotBeside(const std::wstring& caption, HWND window, HWND anchor);

// Shot, once the windows hold still on the screen: a window that has just opened paints its
// controls after it answers the barrier.
void ShotStill(const std::wstring& caption, std::initializer_list<HWND> windows);

// Waits at most `timeout` for the message box that `owner`'s program shows, checks its title
// and text, places it beside `owner`, saves both (and the window `with`, if any) as the next
// picture and answers the box with the button `answer`. Fails the test when no such box shows:
// call it inside ASSERT_NO_FATAL_FAILURE so that the sequence stops there.
void ShotMessageBox(const std::wstring& caption, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer = IDOK, HWND with = NULL,
                    Duration timeout = harness::kWait);

// ShotMessageBox for a box over a large owner: the box is moved, without activating it, just
// inside the owner's client area at its top left, and the picture holds the owner from its
// top left corner (its caption and menu bar) to a band of it right of and below the box.
void ShotMessageBoxOnOwner(const std::wstring& caption, HWND owner, const std::wstring& title,
                           const std::wstring& text, int answer = IDOK,
                           Duration timeout = harness::kWait);

// What the run's sound output receives (scripts/wine-desktop.sh sends it into a file), from the
// moment the recording is made: a sequence makes one before the action that plays a sound,
// marks the action's moment and saves the sound beside the pictures once it has ended, as a
// wave file that the page plays and plots. The output receives the samples as the wave file
// gave them: the waves that WriteWave writes (kWaveRate, mono, 16 bits).
class SoundRecording {
public:
    // Empties the output; the recording starts now.
    SoundRecording();
    ~SoundRecording();
    SoundRecording(const SoundRecording&) = delete;
    SoundRecording& operator=(const SoundRecording&) = delete;

    // Notes the moment of the action that is to play the sound, and what it is ("click").
    void Mark(const std::wstring& what);
    // Waits at most `timeout` for the sound to begin and then for it to end (the output takes
    // nothing more for a while), and saves it as the program's next entry: from a quarter of a
    // second before the mark, with silence up to the moment the first sample came. Fails the
    // test when nothing was played.
    void Save(const std::wstring& caption, Duration timeout = harness::kWait);

private:
    void Watch();
    // Microseconds since the recording started.
    long long Now() const;

    std::wstring capture_;
    std::chrono::steady_clock::time_point started_;
    std::wstring markWhat_;
    long long mark_ = -1;
    std::mutex mutex_;
    long long heard_ = -1;       // when the first sample came
    long long lastGrowth_ = -1;  // when the output last grew
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};


// Asks the window to close, as its close button does, and saves the question
// "終了してもよろしいですか" titled `title` as the next picture; answers it with `answer`.
void ShotCloseQuestion(const std::wstring& caption, HWND owner, const std::wstring& title,
                       int answer);

// Moves the window, with `besideWidth` more pixels of its own windows to its right (a dialog
// beside it), to stand centred just above the middle of the screen: a picture of it with a
// message box placed below or beside it then shows little of the desktop.
void PlaceAboveCentre(HWND hwnd, int besideWidth = 0);

// The smallest screen rectangle that holds all of `windows`.
RECT Around(std::initializer_list<HWND> windows);

}  // namespace gallery
