#include "gallery.h"

#include "sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace gallery {

using harness::Utf8;

namespace {

// Converts UTF-8 in two calls, one to measure and one to write. The length -1 makes both count the
// terminating zero, so "abc" gives n = 4 and the last resize cuts the string to 3.
std::wstring Wide(const char* text)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(n - 1);
    return out;
}

std::wstring OutputDir()
{
    WCHAR dir[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"GALLERY_DIR", dir, MAX_PATH);
    // The call returns 0 when the variable is not set and the size needed when the buffer is too
    // small; both cases fall back to the current directory.
    return n > 0 && n < MAX_PATH ? std::wstring(dir) : std::wstring(L".");
}

std::string RunningTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// The names that MadeBy gave for the next picture, and the test that gave them.
struct Named {
    std::string test;
    std::vector<std::string> names;
};

Named& NamedForNext()
{
    static Named named;
    return named;
}

// The name the next picture of the running test gets, and records its caption in pictures.tsv
// with the file name that `extension` completes, the two fields `sound` (a sound's moment and
// what happened then, separated by a tab; both empty for a picture) and the names of the lines
// that make it.
std::wstring NextPicture(const std::wstring& caption, const std::wstring& extension,
                         const std::string& sound = "\t")
{
    EXPECT_EQ(caption.find_first_of(L"\t\r\n"), std::wstring::npos)
        << "a caption is one line without tabs: " << Utf8(caption);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::wstring folder = Wide(test->test_suite_name());
    std::wstring program = Wide(test->name());
    static std::map<std::wstring, int> counts;
    int n = ++counts[folder + L"/" + program];
    std::wstring file = folder + L"-" + program + L"-" + std::to_wstring(n) + extension;
    std::string names;
    if (NamedForNext().test == RunningTest())
        for (const std::string& name : NamedForNext().names)
            names += "\t" + name;
    NamedForNext() = {};

    std::wstring list = OutputDir() + L"\\pictures.tsv";
    FILE* out = _wfopen(list.c_str(), L"ab");
    EXPECT_NE(out, nullptr) << "cannot write " << Utf8(list);
    if (out != nullptr) {
        fprintf(out, "%s\t%s\t%s\t%s\t%s%s\n", Utf8(folder).c_str(), Utf8(program).c_str(),
                Utf8(file).c_str(), Utf8(caption).c_str(), sound.c_str(), names.c_str());
        fclose(out);
    }
    return OutputDir() + L"\\" + file;
}

// Draws `cursor` into `pixels` with its hot spot at `at` (coordinates within the pixels).
bool DrawPointer(harness::Pixels& pixels, HCURSOR cursor, POINT at)
{
    ICONINFO info = {};
    if (!GetIconInfo(cursor, &info))
        return false;
    // GetIconInfo hands over copies of both bitmaps, which the caller must delete. Only the hot
    // spot is needed from it.
    if (info.hbmMask != NULL)
        DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
        DeleteObject(info.hbmColor);

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = pixels.Width();
    bmi.bmiHeader.biHeight = -pixels.Height();  // top-down, as Pixels holds them
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP dib = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (dib == NULL) {
        DeleteDC(dc);
        return false;
    }
    std::vector<DWORD>& raw = pixels.Raw();
    // Rows of 32-bit pixels have no padding, so one copy moves the whole picture.
    memcpy(bits, raw.data(), raw.size() * sizeof(DWORD));
    HGDIOBJ old = SelectObject(dc, dib);
    // A width and height of 0 draw the cursor at its own size. Taking the hot spot off puts its
    // active point, not its corner, on `at`.
    BOOL drawn = DrawIconEx(dc, at.x - (int)info.xHotspot, at.y - (int)info.yHotspot, cursor, 0, 0,
                            0, NULL, DI_NORMAL);
    // GDI may still hold the drawing back in a batch; it has to be finished before the bits are
    // read directly.
    GdiFlush();
    // Drawing may set the fourth byte, which picture readers would take for transparency.
    const DWORD* drawnBits = (const DWORD*)bits;
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = drawnBits[i] & 0xFFFFFF;
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return drawn != FALSE;
}

// Whether a picture may be taken now: nothing in the sequence has failed (a picture after a
// failed check could be of the wrong thing), and the windows are there, their pixels on the
// screen.
testing::AssertionResult MayShow(const std::wstring& caption, std::initializer_list<HWND> windows)
{
    if (testing::Test::HasFailure())
        return testing::AssertionFailure()
               << "no picture after a failed check: \"" << Utf8(caption) << "\"";
    // An empty list leaves only the check for failures, which is how ShotArea, ShotFile and
    // SoundRecording::Save use this.
    for (HWND hwnd : windows) {
        if (!IsWindow(hwnd))
            return testing::AssertionFailure()
                   << "no window to show for \"" << Utf8(caption) << "\"";
        harness::Barrier(hwnd);
    }
    return testing::AssertionSuccess();
}

}  // namespace

void MadeBy(std::vector<std::string> names)
{
    for (const std::string& name : names)
        EXPECT_EQ(name.find_first_of("\t\r\n"), std::string::npos)
            << "a name is one line without tabs: " << name;
    NamedForNext() = {RunningTest(), std::move(names)};
}

RECT Around(std::initializer_list<HWND> windows)
{
    // UnionRect ignores an empty rectangle, so starting from zeros does not stretch the result to
    // the screen's corner. With no usable window the result stays empty, and ShotArea refuses it.
    RECT all = {};
    for (HWND hwnd : windows) {
        RECT rc;
        if (hwnd != NULL && GetWindowRect(hwnd, &rc))
            UnionRect(&all, &all, &rc);
    }
    return all;
}

void Shot(const std::wstring& caption, std::initializer_list<HWND> windows)
{
    ASSERT_TRUE(MayShow(caption, windows));
    ShotArea(caption, Around(windows));
}

void ShotWithPointer(const std::wstring& caption, std::initializer_list<HWND> windows)
{
    ASSERT_TRUE(MayShow(caption, windows));
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at)) << "no pointer to show for \"" << Utf8(caption) << "\"";
    // The shape is the arrow: every program here has it, and Wine does not hand another
    // process's cursor to this one.
    HCURSOR cursor = LoadCursorW(NULL, IDC_ARROW);
    RECT area = Around(windows);
    RECT around = {at.x - 4, at.y - 4, at.x + GetSystemMetrics(SM_CXCURSOR) + 4,
                   at.y + GetSystemMetrics(SM_CYCURSOR) + 4};
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    UnionRect(&area, &area, &around);
    // The margin around a pointer near an edge can reach past the screen, so the area is cut back
    // to what can be captured.
    IntersectRect(&area, &area, &screen);
    ASSERT_FALSE(IsRectEmpty(&area)) << "nothing to show for \"" << Utf8(caption) << "\"";

    harness::Pixels pixels = harness::CaptureScreen(area);
    ASSERT_TRUE(DrawPointer(pixels, cursor, {at.x - area.left, at.y - area.top}))
        << "cannot draw the pointer for \"" << Utf8(caption) << "\"";
    // The name is taken only after the pointer was drawn, so a failure before this leaves no line
    // in pictures.tsv.
    std::wstring path = NextPicture(caption, L".bmp");
    EXPECT_TRUE(pixels.SaveBmp(path)) << "cannot write " << Utf8(path);
}

void ShotArea(const std::wstring& caption, const RECT& area)
{
    ASSERT_TRUE(MayShow(caption, {}));
    ASSERT_FALSE(IsRectEmpty(&area)) << "nothing to show for \"" << Utf8(caption) << "\"";
    std::wstring path = NextPicture(caption, L".bmp");
    EXPECT_TRUE(harness::CaptureScreen(area).SaveBmp(path)) << "cannot write " << Utf8(path);
}

void ShotFile(const std::wstring& caption, const std::wstring& path)
{
    ASSERT_TRUE(MayShow(caption, {}));
    size_t dot = path.find_last_of(L'.');
    std::wstring extension = dot == std::wstring::npos ? L"" : path.substr(dot);
    std::wstring copy = NextPicture(caption, extension);
    // FALSE lets the copy replace a file of the same name left by an earlier run.
    EXPECT_TRUE(CopyFileW(path.c_str(), copy.c_str(), FALSE)) << "cannot copy " << Utf8(path);
}

void PlaceBeside(HWND window, HWND anchor)
{
    RECT owner, rc, both;
    ASSERT_TRUE(GetWindowRect(anchor, &owner) && GetWindowRect(window, &rc));
    UnionRect(&both, &owner, &rc);
    // The union equals the anchor's rectangle only when the window lies wholly inside it.
    if (EqualRect(&both, &owner))
        return;  // it lies over its owner already
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    POINT to;
    // With an owner ending at 500, a window 300 wide and a screen 1024 wide, 808 fits and the
    // window goes to x = 508. The inner minimum keeps its lower edge on the screen; the maximum
    // keeps its top there when it is taller than the screen.
    if (owner.right + 8 + width <= screenWidth)
        to = {owner.right + 8, std::max(0L, std::min<LONG>(owner.top, screenHeight - height))};
    else if (owner.bottom + 8 + height <= screenHeight)
        to = {std::max(0L, std::min<LONG>(owner.left, screenWidth - width)), owner.bottom + 8};
    else
        return;
    SetWindowPos(window, NULL, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::Barrier(window);
    // The anchor is waited for too, as moving the window may have uncovered part of it that must
    // be repainted.
    harness::Barrier(anchor);
}

void ShotBeside(const std::wstring& caption, HWND window, HWND anchor)
{
    // Checked before the move as well, so that after a failure the windows stay where they were.
    ASSERT_TRUE(MayShow(caption, {window, anchor}));
    PlaceBeside(window, anchor);
    Shot(caption, {anchor, window});
}

void ShotStill(const std::wstring& caption, std::initializer_list<HWND> windows)
{
    WaitStill(windows);
    Shot(caption, windows);
}

// The message box with `title` and `text` that `owner` owns, once it shows; hwnd NULL, with a
// failure, when none or another one shows.
namespace {

harness::MessageBoxInfo OwnedMessageBox(HWND owner, const std::wstring& title,
                                        const std::wstring& text, Duration timeout)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    // The search goes by process, not by owner, so a box with another owner is found and reported
    // instead of running into the timeout.
    harness::MessageBoxInfo box = harness::WaitForMessageBox(pid, timeout);
    if (box.hwnd == NULL) {
        ADD_FAILURE() << "no message box; windows:" << harness::DescribeWindows(pid);
    } else if (box.title != title || box.text != text || box.owner != owner) {
        ADD_FAILURE() << "another message box: \"" << Utf8(box.title) << "\", \""
                      << Utf8(box.text) << "\"";
        // The failure just added does not stop the caller; the NULL handle makes its ASSERT_TRUE
        // do so.
        box.hwnd = NULL;
    }
    return box;
}

}  // namespace

void ShotMessageBox(const std::wstring& caption, HWND owner, const std::wstring& title,
                    const std::wstring& text, int answer, HWND with, Duration timeout)
{
    harness::MessageBoxInfo box = OwnedMessageBox(owner, title, text, timeout);
    ASSERT_TRUE(box.hwnd);
    ASSERT_NO_FATAL_FAILURE(PlaceBeside(box.hwnd, owner));
    // A NULL `with` cannot simply join the list, because MayShow refuses a handle that is no
    // window.
    if (with == NULL) {
        ShotStill(caption, {owner, box.hwnd});
    } else {
        WaitStill({owner, box.hwnd, with});
        Shot(caption, {owner, box.hwnd, with});
    }
    ASSERT_TRUE(harness::AnswerMessageBox(box.hwnd, answer));
}

void ShotMessageBoxOnOwner(const std::wstring& caption, HWND owner, const std::wstring& title,
                           const std::wstring& text, int answer, Duration timeout)
{
    const int margin = 24;  // of the owner, around the box
    harness::MessageBoxInfo box = OwnedMessageBox(owner, title, text, timeout);
    ASSERT_TRUE(box.hwnd);
    POINT at = {margin, margin};
    ASSERT_TRUE(ClientToScreen(owner, &at));
    SetWindowPos(box.hwnd, NULL, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitStill({owner, box.hwnd});
    ASSERT_TRUE(MayShow(caption, {owner, box.hwnd}));
    RECT rcOwner, rcBox, area;
    ASSERT_TRUE(GetWindowRect(owner, &rcOwner) && GetWindowRect(box.hwnd, &rcBox));
    RECT wanted = {rcOwner.left, rcOwner.top, rcBox.right + margin, rcBox.bottom + margin};
    RECT both;
    UnionRect(&both, &rcOwner, &rcBox);
    // Cutting to the union keeps the margin from showing desktop beyond both windows. An owner at
    // 0,0 to 800,600 and a box at 30,70 to 330,180 give 0,0 to 354,204; a box reaching past the
    // owner is still shown whole.
    IntersectRect(&area, &wanted, &both);
    ShotArea(caption, area);
    ASSERT_TRUE(harness::AnswerMessageBox(box.hwnd, answer));
}

void ShotCloseQuestion(const std::wstring& caption, HWND owner, const std::wstring& title,
                       int answer)
{
    // The question holds up the program's closing until it is answered, so the request must return
    // before then.
    harness::RequestClose(owner);
    ShotMessageBox(caption, owner, title, kCloseQuestion, answer);
}

void PlaceAboveCentre(HWND hwnd, int besideWidth)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    int width = rc.right - rc.left, height = rc.bottom - rc.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width - besideWidth) / 2;
    // A message box is about 110 pixels high.
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 60 - height;
    SetWindowPos(hwnd, NULL, std::max(x, 0), std::max(y, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    harness::Barrier(hwnd);
}

void WaitStill(std::initializer_list<HWND> windows, Duration timeout)
{
    harness::Pixels last;
    // The result is dropped on purpose of the timeout's meaning: windows that never hold still are
    // pictured as they are, without a failure. `last` starts empty, so at least two captures are
    // needed.
    harness::WaitFor(
        [&] {
            for (HWND hwnd : windows)
                harness::Barrier(hwnd);
            harness::Pixels now = harness::CaptureScreen(Around(windows));
            bool still = now == last;
            last = now;
            return still;
        },
        timeout);
}

SoundRecording::SoundRecording()
    : capture_(harness::SoundCaptureFile()), started_(std::chrono::steady_clock::now())
{
    if (capture_.empty())
        return;
    DeleteFileW(capture_.c_str());
    // The thread starts last, when the old output is gone and the members it reads are set.
    watcher_ = std::thread([this] { Watch(); });
}

SoundRecording::~SoundRecording()
{
    // Without the stop flag the join would never return. The thread is not joinable when there was
    // no output file or when Save has joined it already.
    stop_ = true;
    if (watcher_.joinable())
        watcher_.join();
}

long long SoundRecording::Now() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now() - started_)
        .count();
}

// Notes when the output first holds a sample and when it last grew, looking every few
// milliseconds: the moment the sound began is placed in the recording to within that.
void SoundRecording::Watch()
{
    long long lastSize = 0;
    while (!stop_) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        long long size = 0;
        // A file that does not exist yet counts as size 0, so the watcher can start before the
        // first sample is written.
        if (GetFileAttributesExW(capture_.c_str(), GetFileExInfoStandard, &data))
            size = ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
        if (size != lastSize) {
            std::lock_guard<std::mutex> lock(mutex_);
            long long now = Now();
            // The first moment is set once and kept, while the last growth moves on with every
            // change of size.
            if (heard_ < 0 && size > 0)
                heard_ = now;
            lastGrowth_ = now;
            lastSize = size;
        }
        Sleep(2);
    }
}

void SoundRecording::Mark(const std::wstring& what)
{
    markWhat_ = what;
    mark_ = Now();
}

void SoundRecording::Save(const std::wstring& caption, Duration timeout)
{
    ASSERT_NE(capture_, L"") << "the run sends no sound into a file (scripts/wine-desktop.sh)";
    ASSERT_GE(mark_, 0) << "no moment marked for \"" << Utf8(caption) << "\"";
    ASSERT_TRUE(MayShow(caption, {}));
    auto since = [this](const long long& moment) {
        std::lock_guard<std::mutex> lock(mutex_);
        return moment < 0 ? -1 : Now() - moment;
    };
    ASSERT_TRUE(harness::WaitFor([&] { return since(heard_) >= 0; }, timeout))
        << "nothing was played for \"" << Utf8(caption) << "\"";
    // The output grows as the sound plays: it has ended once it has not grown for a second (a
    // busy machine may hold Wine back for a moment within the sound).
    bool ended = harness::WaitFor([&] { return since(lastGrowth_) >= 1000000; }, 30s);
    stop_ = true;
    watcher_.join();
    ASSERT_TRUE(ended) << "the sound for \"" << Utf8(caption) << "\" did not end";

    std::ifstream in(capture_.c_str(), std::ios::binary);
    std::string played((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    played.resize(played.size() / 2 * 2);
    // From a quarter of a second before the mark (or the start of the recording), with the
    // silence before the first sample.
    long long from = std::min(std::max(0LL, mark_ - 250000), heard_);
    long long silent = (heard_ - from) * harness::kWaveRate / 1000000;
    std::string samples = std::string((size_t)silent * 2, '\0') + played;
    std::string marked = std::to_string((mark_ - from) / 1000) + "\t" + Utf8(markWhat_);
    std::wstring path = NextPicture(caption, L".wav", marked);
    EXPECT_TRUE(harness::SaveWave(path, samples)) << "cannot write " << Utf8(path);
}

}  // namespace gallery
