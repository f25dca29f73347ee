/*
 * Starts a program, finds and reads its windows from outside, feeds it input and compares what it
 * shows with pictures drawn by the test. The program runs on its own time, so results are polled
 * for with WaitFor, and Barrier makes sure its window thread is answering before a picture is
 * taken. Windows are found by process id through TopLevelWindows, on which the message box
 * functions rest too. Screen captures and the test's own drawings both pass through DibCanvas, so
 * they share one pixel format and can be compared exactly. A capture copies the screen itself, so
 * whatever lies over the window is captured with it.
 */
#include "harness.h"

#include "loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

namespace harness {

namespace {

// Deletes the contents first, going down into subdirectories, because RemoveDirectoryW takes only
// an empty directory. A file that is still in use stays, and so do the directories above it.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring full = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find, &fd));
        // The search holds the directory open, so it has to end before the directory can be
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

DWORD ProcessOf(HWND hwnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

std::string Utf8(const std::wstring& text)
{
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here. The
    // first call below only measures; with an explicit length, no terminating zero is counted or
    // written.
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), NULL, 0, NULL, NULL);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), out.data(), n, NULL, NULL);
    return out;
}

bool WaitFor(const std::function<bool()>& condition, Duration timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        // The condition is tried once more after the deadline, so a change during the last sleep
        // still counts. Even a timeout of 0 therefore tests it.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        Sleep(50);
    }
}

std::wstring ProgramPath(const std::wstring& name)
{
    // Programs are expected next to the test executable: for C:\\out\\tests.exe the name "paint"
    // gives C:\\out\\paint.exe.
    WCHAR self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    std::wstring dir = self;
    dir.resize(dir.find_last_of(L"\\/"));
    return dir + L"\\" + name + L".exe";
}

// ---- TempDir ----------------------------------------------------------------------------------

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    WCHAR base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // The process id keeps test runs side by side apart, the counter the directories of one run,
    // and the tick count those of an earlier process that had the same id.
    std::wostringstream name;
    name << base << L"miltea-" << GetCurrentProcessId() << L"-" << ++counter << L"-"
         << GetTickCount();
    path_ = name.str();
    if (!CreateDirectoryW(path_.c_str(), NULL))
        ADD_FAILURE() << "cannot create the directory " << Utf8(path_);
}

TempDir::~TempDir()
{
    RemoveTree(path_);
}

// ---- Program ----------------------------------------------------------------------------------

Program::Program(const std::wstring& name) : Program(name, Options{}) {}

Program::Program(const std::wstring& name, const Options& options) : name_(name)
{
    std::wstring exe = options.exePath.empty() ? ProgramPath(name) : options.exePath;
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to the
    // command line, so it gets the string's own buffer and not a constant.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = (WORD)options.nShowCmd;
    PROCESS_INFORMATION pi = {};
    // A suspended start lets beforeRun work on the process before any of its code has run;
    // debugging is limited to this process and leaves out its children.
    DWORD flags = (options.beforeRun ? CREATE_SUSPENDED : 0) |
                  (options.atLoaderBreak ? DEBUG_ONLY_THIS_PROCESS : 0);
    if (!CreateProcessW(exe.c_str(), commandLine.data(), NULL, NULL, FALSE, flags, NULL,
                        workDir_.Path().c_str(), &si, &pi)) {
        ADD_FAILURE() << "cannot start " << Utf8(exe) << ": error " << GetLastError();
        return;
    }
    if (options.beforeRun) {
        options.beforeRun(pi);
        ResumeThread(pi.hThread);
    }
    // Has to follow ResumeThread: a thread that is still suspended would never reach the
    // breakpoint.
    if (options.atLoaderBreak && !RunToLoaderBreak(pi, options.atLoaderBreak))
        ADD_FAILURE() << Utf8(exe) << " was not prepared at the loader's breakpoint";
    CloseHandle(pi.hThread);
    process_ = pi.hProcess;
    pid_ = pi.dwProcessId;
    // Returns once the program waits for input, or after 10 seconds. The result is not checked, so
    // a slow start is no failure here; MainWindow does its own waiting.
    WaitForInputIdle(process_, 10000);
}

Program::~Program()
{
    Kill();
}

void Program::Kill()
{
    // Covers a program that never started as well as a second call, such as the destructor's after
    // an explicit Kill.
    if (process_ == NULL)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        // TerminateProcess only begins the ending, so the process has to be waited for.
        WaitForSingleObject(process_, 5000);
    }
    // A killed process's windows go with it; wait until none is left on the desktop.
    WaitFor([this] { return TopLevelWindows(pid_, L"", false).empty(); }, 2s);
    // The open handle keeps the system from giving the process id to another process, so the
    // search for windows above cannot hit a stranger's. It is closed only after that.
    CloseHandle(process_);
    process_ = NULL;
}

HWND Program::MainWindow(const std::wstring& className, Duration timeout)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            // EnumWindows goes from the top of the Z order down, so the front entry is the
            // uppermost window of the class.
            auto windows = TopLevelWindows(pid_, className);
            found = windows.empty() ? NULL : windows.front();
            return found != NULL;
        },
        timeout);
    if (found == NULL)
        ADD_FAILURE() << "no window of class " << Utf8(className) << " appeared; windows: "
                      << DescribeWindows(pid_);
    else
        Barrier(found);
    return found;
}

bool Program::IsRunning() const
{
    return process_ != NULL && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// STILL_ACTIVE is the answer both when the program never started and when it has not ended in
// time.
DWORD Program::WaitExit(Duration timeout)
{
    if (process_ == NULL)
        return STILL_ACTIVE;
    if (WaitForSingleObject(process_, (DWORD)timeout.count()) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

// ---- Windows ----------------------------------------------------------------------------------

std::vector<HWND> TopLevelWindows(DWORD pid, const std::wstring& className, bool visibleOnly)
{
    // The callback cannot capture anything, as EnumWindows takes a plain function pointer; the
    // query travels through its LPARAM instead. An empty class name matches every class.
    struct Query {
        DWORD pid;
        const std::wstring* className;
        bool visibleOnly;
        std::vector<HWND> found;
    } query{pid, &className, visibleOnly, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* q = reinterpret_cast<Query*>(lParam);
            if (ProcessOf(hwnd) != q->pid)
                return TRUE;
            if (q->visibleOnly && !IsWindowVisible(hwnd))
                return TRUE;
            if (!q->className->empty() && ClassName(hwnd) != *q->className)
                return TRUE;
            q->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.found;
}

std::wstring ClassName(HWND hwnd)
{
    WCHAR name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring WindowText(HWND hwnd)
{
    // The message is sent directly because GetWindowTextW does not fetch the text of a control in
    // another process. Text beyond 4095 characters is cut off, and a window that is gone or hung
    // gives an empty string.
    WCHAR text[4096] = L"";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, (LPARAM)text, SMTO_ABORTIFHUNG, 5000,
                             &copied))
        return L"";
    return std::wstring(text, copied);
}

LONG_PTR Style(HWND hwnd)
{
    return GetWindowLongPtrW(hwnd, GWL_STYLE);
}

SIZE WindowSize(HWND hwnd)
{
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

SIZE ClientSize(HWND hwnd)
{
    RECT rc = {};
    GetClientRect(hwnd, &rc);
    return {rc.right, rc.bottom};
}

// WM_NULL does nothing, but the other thread answers it only when it next looks for messages, so
// the handler it was running has finished or is itself waiting. Sent messages go ahead of posted
// ones: posted input may still be queued when this returns.
bool Barrier(HWND hwnd)
{
    DWORD_PTR result;
    return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

std::string DescribeWindows(DWORD pid)
{
    std::ostringstream out;
    // Hidden windows are listed too, since a window that failed to show is a likely reason for
    // reading this text.
    for (HWND hwnd : TopLevelWindows(pid, L"", false)) {
        RECT rc = {};
        GetWindowRect(hwnd, &rc);
        out << "\n  [" << Utf8(ClassName(hwnd)) << "] \"" << Utf8(WindowText(hwnd)) << "\""
            << (IsWindowVisible(hwnd) ? " visible" : " hidden") << " at (" << rc.left << ","
            << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            out << "\n    [" << Utf8(ClassName(child)) << "] id " << GetDlgCtrlID(child) << " \""
                << Utf8(WindowText(child)) << "\"";
    }
    std::string text = out.str();
    return text.empty() ? " (none)" : text;
}

// ---- Message boxes ----------------------------------------------------------------------------

namespace {

// The standard icons a message box can show, drawn by the test on the box's background and
// compared with the box's icon control.
BoxIcon IdentifyIcon(HWND iconControl)
{
    // Wine keeps the icon control of a box without an icon: visible, empty (or of no size) and
    // over the text.
    DWORD_PTR icon = 0;
    RECT shape = {};
    GetWindowRect(iconControl, &shape);
    if (!SendMessageTimeoutW(iconControl, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon) ||
        icon == 0 || IsRectEmpty(&shape))
        return BoxIcon::None;

    struct Candidate {
        LPCWSTR id;
        BoxIcon icon;
    } candidates[] = {{IDI_QUESTION, BoxIcon::Question},
                      {IDI_WARNING, BoxIcon::Warning},
                      {IDI_ERROR, BoxIcon::Error},
                      {IDI_INFORMATION, BoxIcon::Information}};
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    // Stays Other when an icon is there but matches none of the four within the time limit.
    BoxIcon result = BoxIcon::Other;
    // The box may show before its icon is drawn: look again until one of the icons is there.
    WaitFor(
        [&] {
            RECT rc;
            GetWindowRect(iconControl, &rc);
            // The comparison is exact, so anything lying over the icon, even the mouse pointer's
            // window, prevents a match.
            Pixels shown = CaptureScreen({rc.left, rc.top, rc.left + cx, rc.top + cy});
            for (const Candidate& c : candidates) {
                Pixels drawn = Render(cx, cy, [&](HDC dc) {
                    // Takes the box's background from the icon's top left pixel, which relies on
                    // the icons being transparent in that corner.
                    HBRUSH background = CreateSolidBrush(shown.At(0, 0));
                    RECT all = {0, 0, cx, cy};
                    FillRect(dc, &all, background);
                    DeleteObject(background);
                    DrawIconEx(dc, 0, 0, LoadIconW(NULL, c.id), cx, cy, 0, NULL, DI_NORMAL);
                });
                if (drawn == shown) {
                    result = c.icon;
                    return true;
                }
            }
            return false;
        },
        2s);
    return result;
}

// A message box is a #32770 with its text in the static control 0xFFFF and nothing but static
// controls and buttons; a program's own dialog boxes have other controls (edits, lists) even
// where they also have a static control -1 (0xFFFF).
bool IsMessageBox(HWND hwnd)
{
    if (ClassName(hwnd) != L"#32770" || GetDlgItem(hwnd, 0xFFFF) == NULL)
        return false;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring cls = ClassName(child);
        if (cls != L"Static" && cls != L"Button")
            return false;
    }
    return true;
}

}  // namespace

// Takes one snapshot, which may catch a box half built; WaitForAnotherMessageBox repeats it until
// it settles. Hidden children are left out, and the button ids come in the children's Z order.
MessageBoxInfo ReadMessageBox(HWND box)
{
    MessageBoxInfo info;
    info.hwnd = box;
    info.owner = GetWindow(box, GW_OWNER);
    info.title = WindowText(box);
    info.text = WindowText(GetDlgItem(box, 0xFFFF));
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        std::wstring cls = ClassName(child);
        // The low bits of a static control's style hold its type, the others are flags: 0x50000003
        // masked with SS_TYPEMASK (0x1F) leaves 3, which is SS_ICON.
        if (cls == L"Button")
            info.buttonIds.push_back(GetDlgCtrlID(child));
        else if (cls == L"Static" && (Style(child) & SS_TYPEMASK) == SS_ICON)
            info.icon = IdentifyIcon(child);
    }
    return info;
}

MessageBoxInfo WaitForMessageBox(DWORD pid, Duration timeout)
{
    return WaitForAnotherMessageBox(pid, {}, timeout);
}

MessageBoxInfo WaitForAnotherMessageBox(DWORD pid, const std::vector<HWND>& known,
                                        Duration timeout)
{
    HWND box = NULL;
    WaitFor(
        [&] {
            // A box can show before it has its texts; a finished one always has a title (the
            // system puts "Error" where the program gives none).
            for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
                if (IsMessageBox(hwnd) && std::find(known.begin(), known.end(), hwnd) == known.end() &&
                    !WindowText(hwnd).empty()) {
                    box = hwnd;
                    return true;
                }
            return false;
        },
        timeout);
    // An empty result tells the caller that no new box came in time.
    if (box == NULL)
        return {};
    Barrier(box);
    // The title comes before the text: read until two readings agree.
    MessageBoxInfo info = ReadMessageBox(box);
    WaitFor(
        [&] {
            // Each reading is compared with the one before it, not with the first: readings A, B,
            // B settle on the third. After a second the latest reading is returned even if it
            // still differed, so the call can outlast `timeout`.
            MessageBoxInfo again = ReadMessageBox(box);
            bool same = again.title == info.title && again.text == info.text &&
                        again.buttonIds == info.buttonIds && again.icon == info.icon;
            info = again;
            return same;
        },
        1s);
    return info;
}

bool AnswerMessageBox(HWND box, int id)
{
    // The same message the button sends its dialog when clicked. It is posted, so the test is not
    // held up by whatever the program does in answer, such as opening another box.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(box, id));
    return WaitFor([box] { return !IsWindow(box); });
}

bool NoMessageBox(DWORD pid, Duration wait)
{
    auto deadline = std::chrono::steady_clock::now() + wait;
    // Looks at least once, even with a wait of 0. A box that was open before the call counts, and
    // so does one that has no title yet.
    do {
        for (HWND hwnd : TopLevelWindows(pid, L"#32770"))
            if (IsMessageBox(hwnd))
                return false;
        Sleep(50);
    } while (std::chrono::steady_clock::now() < deadline);
    return true;
}

// ---- Input ------------------------------------------------------------------------------------

void RequestClose(HWND hwnd)
{
    // Posted, because a sent WM_CLOSE would not return while the program shows a question about
    // closing, and the test could not answer it.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void PostCommand(HWND hwnd, int id)
{
    // A zero high word and a zero LPARAM mark the command as coming from a menu.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The coordinates are relative to the client area. The messages go straight to the window's queue,
// so the real pointer does not move and the window need not be in front.
void PostClick(HWND hwnd, int x, int y, UINT downMsg, UINT upMsg)
{
    LPARAM at = MAKELPARAM(x, y);
    PostMessageW(hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(hwnd, downMsg, downMsg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageW(hwnd, upMsg, 0, at);
}

bool BringToFront(HWND hwnd)
{
    // The system may refuse a change of the foreground window, so the request is repeated, and
    // only a later look at the actual foreground window counts as success.
    return WaitFor(
        [hwnd] {
            if (GetForegroundWindow() == hwnd)
                return true;
            SetForegroundWindow(hwnd);
            return false;
        },
        2s);
}

// Presses the modifiers in order and releases them in reverse: Ctrl and Shift with S gives Ctrl
// down, Shift down, S down, S up, Shift up, Ctrl up. The keys go to whichever window has the
// focus, so the target has to be in front first.
void SendKeyChord(const std::vector<WORD>& modifiers, WORD key)
{
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = (WORD)MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (WORD m : modifiers)
        add(m, false);
    add(key, false);
    add(key, true);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        add(*it, true);
    // One call for the whole chord keeps other input from slipping in between its keys.
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void SendMouseMove(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // The system maps back with dx * width / 65536, rounded down: round up here, or a pixel
    // whose normalized position is not a whole number lands one pixel short.
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, x = 100 gives 3414, which maps back to 100.02 and so to 100; rounding
    // down would give 3413, which maps back to 99.99 and so to 99.
    in.mi.dx = (pt.x * 65536 + cx - 1) / cx;
    in.mi.dy = (pt.y * 65536 + cy - 1) / cy;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
    // Under Wine the display's own pointer stays where it was, and the next pointer event from
    // the display (a window appearing under it, a press) throws the position back there.
    SetCursorPos(pt.x, pt.y);
}

// Acts at the pointer's current position, so SendMouseMove comes first. A press needs its own
// release, or the button stays down for all later input.
void SendMouseButton(bool left, bool down)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    if (left)
        in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    else
        in.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    SendInput(1, &in, sizeof(in));
}

// ---- Pixels -----------------------------------------------------------------------------------

namespace {

// A COLORREF has red in its lowest byte, a DIB pixel has blue there: RGB(255, 128, 0) is 0x0080FF
// as a COLORREF and 0xFF8000 as a pixel.
DWORD ToPixel(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

COLORREF ToColor(DWORD p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A 32-bit top-down DIB section selected into a memory DC, released when it goes out of scope.
struct DibCanvas {
    HDC dc = NULL;
    HBITMAP bitmap = NULL;
    HGDIOBJ old = NULL;
    DWORD* bits = nullptr;
    int width, height;

    DibCanvas(int w, int h) : width(w), height(h)
    {
        HDC screen = GetDC(NULL);
        dc = CreateCompatibleDC(screen);
        ReleaseDC(NULL, screen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        // A negative height puts the top row first in memory, so pixel (x, y) is bits[y * width +
        // x]. Rows of 32-bit pixels need no padding.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
        old = SelectObject(dc, bitmap);
    }
    ~DibCanvas()
    {
        // A bitmap cannot be deleted properly while it is selected into a DC, so the old one goes
        // back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Pixels Take() const
    {
        // GDI may still hold drawing calls in a batch; they have to reach the bitmap before its
        // memory is read directly.
        GdiFlush();
        Pixels p(width, height);
        // The top byte carries no color and may differ between drawing calls; clearing it keeps
        // equal colors equal in operator==.
        for (int i = 0; i < width * height; ++i)
            p.Raw()[i] = bits[i] & 0xFFFFFF;
        return p;
    }
};

}  // namespace

Pixels::Pixels(int width, int height, COLORREF fill)
    : width_(width), height_(height), bits_((size_t)width * height, ToPixel(fill))
{
}

COLORREF Pixels::At(int x, int y) const
{
    // CLR_INVALID is no real color, so a point outside the picture compares unequal to every RGB
    // value.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return ToColor(bits_[(size_t)y * width_ + x]);
}

bool Pixels::operator==(const Pixels& other) const
{
    // The sizes have to be compared as well: pictures of 2 by 3 and 3 by 2 pixels both hold six
    // values.
    return width_ == other.width_ && height_ == other.height_ && bits_ == other.bits_;
}

int Pixels::CountNot(const RECT& area, COLORREF background) const
{
    int count = 0;
    // The area is clipped to the picture, and its right and bottom edges are exclusive: from -5 to
    // 10 in a picture 8 wide covers x = 0 to 7. Pixels outside are thus not counted as differing.
    for (int y = std::max(0L, area.top); y < std::min((LONG)height_, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min((LONG)width_, area.right); ++x)
            if (At(x, y) != background)
                ++count;
    return count;
}

int Pixels::CountColor(const RECT& area, COLORREF color) const
{
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min((LONG)height_, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min((LONG)width_, area.right); ++x)
            if (At(x, y) == color)
                ++count;
    return count;
}

RECT Pixels::InkBounds(COLORREF background) const
{
    // Starts inside out, so the first pixel found sets all four edges. A single one at (3, 2)
    // gives {3, 2, 4, 3}, with right and bottom exclusive.
    RECT r = {width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) != background) {
                r.left = std::min(r.left, (LONG)x);
                r.top = std::min(r.top, (LONG)y);
                r.right = std::max(r.right, (LONG)x + 1);
                r.bottom = std::max(r.bottom, (LONG)y + 1);
            }
    // Any pixel found makes right at least 1, so 0 means that the whole picture is background.
    if (r.right == 0)
        r = {0, 0, 0, 0};
    return r;
}

bool Pixels::SaveBmp(const std::wstring& path) const
{
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof(ih);
    ih.biWidth = width_;
    // The negative height marks the rows as stored from the top, as bits_ has them, so they can be
    // written unchanged.
    ih.biHeight = -height_;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    DWORD dataSize = (DWORD)(bits_.size() * 4);
    fh.bfType = 0x4D42;
    // The pixels follow the two headers of 14 and 40 bytes, at offset 54; a 2 by 2 picture adds 16
    // bytes, which makes a file of 70.
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + dataSize;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written;
    WriteFile(file, &fh, sizeof(fh), &written, NULL);
    WriteFile(file, &ih, sizeof(ih), &written, NULL);
    WriteFile(file, bits_.data(), dataSize, &written, NULL);
    CloseHandle(file);
    return true;
}

Pixels CaptureScreen(const RECT& rc)
{
    // An empty rectangle still gets a canvas of one pixel, because a DIB section cannot have a
    // size of zero.
    DibCanvas canvas(std::max(1L, rc.right - rc.left), std::max(1L, rc.bottom - rc.top));
    HDC screen = GetDC(NULL);
    BitBlt(canvas.dc, 0, 0, canvas.width, canvas.height, screen, rc.left, rc.top, SRCCOPY);
    ReleaseDC(NULL, screen);
    return canvas.Take();
}

Pixels CaptureClient(HWND hwnd)
{
    Barrier(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Treats the rectangle as two points and moves both from client to screen coordinates.
    MapWindowPoints(hwnd, NULL, (POINT*)&rc, 2);
    return CaptureScreen(rc);
}

Pixels CaptureWindow(HWND hwnd)
{
    Barrier(hwnd);
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return CaptureScreen(rc);
}

Pixels CaptureClientUntil(HWND hwnd, const std::function<bool(const Pixels&)>& accept,
                          Duration timeout)
{
    // The last picture is returned whether it was accepted or not, so the caller has to check it
    // again and can show what was there instead.
    Pixels last;
    WaitFor(
        [&] {
            last = CaptureClient(hwnd);
            return accept(last);
        },
        timeout);
    return last;
}

Pixels Render(int width, int height, const std::function<void(HDC)>& draw)
{
    DibCanvas canvas(width, height);
    // Drawing starts on white, so pixels that `draw` leaves alone compare as white.
    PatBlt(canvas.dc, 0, 0, width, height, WHITENESS);
    draw(canvas.dc);
    return canvas.Take();
}

void CoverAndUncover(HWND target)
{
    static const WCHAR kClass[] = L"HarnessCover";
    // A window class can be registered only once per process, so this runs on the first call and
    // later covers reuse it.
    static ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(NULL);
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = kClass;
        return RegisterClassW(&wc);
    }();
    (void)atom;
    RECT rc;
    GetClientRect(target, &rc);
    POINT origin = {0, 0};
    ClientToScreen(target, &origin);
    // The cover lies above everything, yet does not become active, so the target keeps its
    // activation and focus and is only hidden.
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"",
                                 WS_POPUP, origin.x, origin.y, rc.right, rc.bottom, NULL, NULL,
                                 GetModuleHandleW(NULL), NULL);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    UpdateWindow(cover);
    // The cover belongs to this thread, which has no message loop of its own, so its messages have
    // to be dispatched by hand.
    auto pump = [] {
        MSG msg;
        while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    pump();
    Barrier(target);
    // Windows asks the uncovered window to repaint all it uncovered. Wine 8 puts back its own
    // copy of the pixels instead, and Wine 10 has the window repaint only a part of them: so the
    // test invalidates the whole client area, as Windows would. The program's thread is held
    // meanwhile, so that what Wine invalidates and what the test does reach it as one paint.
    DWORD tid = GetWindowThreadProcessId(target, NULL);
    // Until the thread is resumed, nothing here may send the target a message, as no one would
    // answer it. If the thread cannot be opened, the steps run without holding it.
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, tid);
    if (thread != NULL)
        SuspendThread(thread);
    DestroyWindow(cover);
    pump();
    Sleep(200);
    RedrawWindow(target, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (thread != NULL) {
        ResumeThread(thread);
        CloseHandle(thread);
    }
    // Comes after ResumeThread, since a held thread could not answer and the call would wait out
    // its 5 seconds.
    Barrier(target);
}

}  // namespace harness
