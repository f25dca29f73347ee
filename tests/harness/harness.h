// The test harness: starts the real programs, finds and reads their windows and message boxes,
// sends them input, captures their pixels from the screen and makes sure nothing is left behind.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace harness {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// How long a test waits for something a user would see at once.
constexpr Duration kWait = 5s;

// Polls `condition` every 50 ms until it holds or `timeout` passes; returns its last value.
bool WaitFor(const std::function<bool()>& condition, Duration timeout = kWait);

// The text in UTF-8, for failure messages and files.
std::string Utf8(const std::wstring& text);

// Full path of a file built beside the test executable ("melviolib.dll" -> "...\melviolib.dll").
std::wstring BuiltFile(const std::wstring& fileName);
// Full path of a program built beside the test executable ("koppel01x" -> "...\koppel01x.exe").
std::wstring ProgramPath(const std::wstring& name);

// A fresh, empty directory of the test's own; removed with its contents when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Copies a file built beside the tests into the directory, under `name` (default: its own);
    // fails the test and returns false if it cannot.
    bool CopyBuilt(const std::wstring& built, const std::wstring& name = L"") const;

private:
    std::wstring path_;
};

class Probe;

// One running program under test. The destructor ends the process and every window it left,
// whatever happened in the test.
class Program {
public:
    // What a test may ask of the start. A request that cannot be served (a file or folder that
    // is not there, a probe already in another program) fails the test with a message, and the
    // program is not started.
    struct Options {
        int nShowCmd = SW_SHOWNORMAL;  // the show command given to WinMain
        std::wstring exePath;          // default: ProgramPath(name)
        // The folder the program starts in; default: a fresh, empty one of the test's own.
        std::wstring workDir;
        // Put into the program while its main thread is held before the entry point, with the
        // stand-ins it holds (probe.h).
        Probe* probe = nullptr;
    };

    // Starts the program in a fresh working directory and waits until it is idle for input.
    explicit Program(const std::wstring& name);
    Program(const std::wstring& name, const Options& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Pid() const { return pid_; }
    HANDLE Handle() const { return process_; }
    const std::wstring& WorkDir() const { return workDir_; }

    // The program's visible top-level window of `className`; fails the test if none shows up.
    HWND MainWindow(const std::wstring& className, Duration timeout = kWait);

    bool IsRunning() const;
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE after the timeout.
    DWORD WaitExit(Duration timeout = kWait);

private:
    void Kill();

    std::wstring name_;
    TempDir ownDir_;
    std::wstring workDir_;
    HANDLE process_ = NULL;
    DWORD pid_ = 0;
};

// ---- Windows ----------------------------------------------------------------------------------

std::vector<HWND> TopLevelWindows(DWORD pid, const std::wstring& className = L"",
                                  bool visibleOnly = true);
std::wstring ClassName(HWND hwnd);
// The process that owns the window.
DWORD ProcessOf(HWND hwnd);
// The text of a window of another process, through WM_GETTEXT (the caption for a top-level one).
std::wstring WindowText(HWND hwnd);
LONG_PTR Style(HWND hwnd);
SIZE WindowSize(HWND hwnd);
SIZE ClientSize(HWND hwnd);
// Returns once the window's thread is back in its message loop (and, under Wine, its pixels
// have reached the screen). False if it did not answer in time.
bool Barrier(HWND hwnd);
// A description of the process's windows, for failure messages.
std::string DescribeWindows(DWORD pid);

// ---- Message boxes ----------------------------------------------------------------------------

enum class BoxIcon { None, Question, Warning, Error, Information, Other };

struct MessageBoxInfo {
    HWND hwnd = NULL;
    HWND owner = NULL;
    std::wstring title;
    std::wstring text;
    std::vector<int> buttonIds;  // in the box's child order, e.g. {IDYES, IDNO}
    BoxIcon icon = BoxIcon::None;
};

// Waits for a message box (a visible #32770 top-level window) of the process and reads it.
// hwnd stays NULL when none appeared in time.
MessageBoxInfo WaitForMessageBox(DWORD pid, Duration timeout = kWait);
// The same for a message box other than `known` (boxes already open, which stay open).
MessageBoxInfo WaitForAnotherMessageBox(DWORD pid, const std::vector<HWND>& known,
                                        Duration timeout = kWait);
// Reads a message box that is open.
MessageBoxInfo ReadMessageBox(HWND box);
// Answers a message box as a click on the button `id` would; waits until the box is gone.
bool AnswerMessageBox(HWND box, int id);
// No message box of the process appears within `wait`.
bool NoMessageBox(DWORD pid, Duration wait = 500ms);

// ---- Input ------------------------------------------------------------------------------------

// Asks the window to close as its close button would (posted WM_CLOSE).
void RequestClose(HWND hwnd);
// Posts a menu or button command to the window.
void PostCommand(HWND hwnd, int id);
// Posts a left click (button down and up) at client coordinates.
void PostClick(HWND hwnd, int x, int y, UINT downMsg = WM_LBUTTONDOWN, UINT upMsg = WM_LBUTTONUP);
// Makes the window the foreground window; false if the system refused.
bool BringToFront(HWND hwnd);
// Real input, for what reads the input state (accelerators with modifiers, capture, drags).
void SendKeyChord(const std::vector<WORD>& modifiers, WORD key);
void SendMouseMove(HWND hwnd, int x, int y);  // client coordinates
void SendMouseButton(bool left, bool down);

// ---- Pixels -----------------------------------------------------------------------------------

// A 32-bit top-down copy of pixels, addressed by (x, y) from the top left of what was copied.
class Pixels {
public:
    Pixels() = default;
    Pixels(int width, int height, COLORREF fill = RGB(255, 255, 255));
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    bool operator==(const Pixels& other) const;

    // Number of pixels in [left, right) x [top, bottom) that differ from `background`.
    int CountNot(const RECT& area, COLORREF background) const;
    int CountColor(const RECT& area, COLORREF color) const;
    // Bounding box of the pixels that differ from `background` (empty if none).
    RECT InkBounds(COLORREF background) const;
    // Saves as a .bmp file, to look at after a failure.
    bool SaveBmp(const std::wstring& path) const;

    std::vector<DWORD>& Raw() { return bits_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> bits_;  // 0x00RRGGBB
};

// A rectangle of the screen, as it is now.
Pixels CaptureScreen(const RECT& rc);
// The window's client area as it is on the screen, after a barrier.
Pixels CaptureClient(HWND hwnd);
// The whole window (frame and client area) as it is on the screen, after a barrier.
Pixels CaptureWindow(HWND hwnd);
// Polls the client area until `accept` holds for a capture or the timeout passes; returns the
// last capture.
Pixels CaptureClientUntil(HWND hwnd, const std::function<bool(const Pixels&)>& accept,
                          Duration timeout = kWait);

// Draws into a white memory bitmap of the given size with `draw`, as a program would into its
// window, so that a test can compare the screen with what it should show.
Pixels Render(int width, int height, const std::function<void(HDC)>& draw);

// A top-level window of the test's own covers `target`'s client area and goes away again; the
// uncovered area is then invalidated and erased, as Windows does, so that the program repaints.
void CoverAndUncover(HWND target);

}  // namespace harness
