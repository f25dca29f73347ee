#include "pixels.h"

#include "window_info.h"

#include <gtest/gtest.h>

namespace harness {

namespace {

// COLORREF keeps red in the low byte, the bitmap keeps blue there: RGB(255, 128, 0) is 0x000080FF
// as a COLORREF and becomes 0x00FF8000.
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
        // The negative height puts the top row first, so pixel (x, y) is at index y * width + x.
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, (void**)&bits, NULL, 0);
        old = SelectObject(dc, bitmap);
    }
    ~DibCanvas()
    {
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Pixels Take() const
    {
        // GDI may batch drawing calls; the flush finishes them before the bits are read directly.
        GdiFlush();
        Pixels p(width, height);
        // The unused top byte is cleared, since equality compares whole DWORDs and GDI may leave
        // anything there.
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
    // Points outside give CLR_INVALID, which no stored pixel equals, as ToColor leaves the top
    // byte zero.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return ToColor(bits_[(size_t)y * width_ + x]);
}

bool Pixels::operator==(const Pixels& other) const
{
    return width_ == other.width_ && height_ == other.height_ && bits_ == other.bits_;
}

int Pixels::CountIn(const RECT& area, COLORREF color, bool equal) const
{
    int count = 0;
    // The area is clipped to the picture: left -5 and right 10 on a width of 8 count columns 0 to
    // 7.
    for (int y = std::max(0L, area.top); y < std::min((LONG)height_, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min((LONG)width_, area.right); ++x)
            if ((At(x, y) == color) == equal)
                ++count;
    return count;
}

int Pixels::CountNot(const RECT& area, COLORREF background) const
{
    return CountIn(area, background, false);
}

int Pixels::CountColor(const RECT& area, COLORREF color) const
{
    return CountIn(area, color, true);
}

RECT Pixels::InkBounds(COLORREF background) const
{
    // Starts inside out so that the first differing pixel sets all four sides; a single one at (3,
    // 5) gives {3, 5, 4, 6}. Such a pixel makes right at least 1, so 0 means none was found.
    RECT r = {width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) != background) {
                r.left = std::min(r.left, (LONG)x);
                r.top = std::min(r.top, (LONG)y);
                r.right = std::max(r.right, (LONG)x + 1);
                r.bottom = std::max(r.bottom, (LONG)y + 1);
            }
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
    ih.biHeight = -height_;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    // Four bytes a pixel leave no row padding: 10 by 10 pixels take 400 bytes, after 54 bytes of
    // headers.
    DWORD dataSize = (DWORD)(bits_.size() * 4);
    fh.bfType = 0x4D42;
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
    // An empty rectangle becomes one pixel by one, as a DIB section cannot have a zero side.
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
    // A new DIB section is all zero, thus black; this makes the parts that draw leaves alone
    // white.
    PatBlt(canvas.dc, 0, 0, width, height, WHITENESS);
    draw(canvas.dc);
    return canvas.Take();
}

void CoverAndUncover(HWND target)
{
    static const WCHAR kClass[] = L"HarnessCover";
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
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"",
                                 WS_POPUP, origin.x, origin.y, rc.right, rc.bottom, NULL, NULL,
                                 GetModuleHandleW(NULL), NULL);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    UpdateWindow(cover);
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
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, tid);
    if (thread != NULL)
        SuspendThread(thread);
    DestroyWindow(cover);
    pump();
    Sleep(ScaledMs(200ms));  // Wine's own invalidation of the uncovered part comes a moment later
    RedrawWindow(target, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (thread != NULL) {
        ResumeThread(thread);
        CloseHandle(thread);
    }
    Barrier(target);
}

}  // namespace harness
