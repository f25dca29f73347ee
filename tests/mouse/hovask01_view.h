// What hovask01 shows, as the test draws it: its 600 x 400 scene, a box and the picture "MYBMP"
// at given places, copied to the top left of the client area.
#pragma once

#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hovask01_view {

constexpr int kSceneWidth = 600;
constexpr int kSceneHeight = 400;

// The picture as the program holds it: "MYBMP" loaded from the program's own file.
class Picture {
public:
    Picture()
    {
        module_ = LoadLibraryExW(harness::ProgramPath(L"hovask01").c_str(), NULL,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        bitmap_ = (HBITMAP)LoadImageW(module_, L"MYBMP", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        BITMAP bm = {};
        GetObjectW(bitmap_, sizeof(bm), &bm);
        size_ = {bm.bmWidth, bm.bmHeight};
    }
    ~Picture()
    {
        DeleteObject(bitmap_);
        FreeLibrary(module_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    HMODULE Module() const { return module_; }
    HBITMAP Bitmap() const { return bitmap_; }
    SIZE Size() const { return size_; }

private:
    HMODULE module_ = NULL;
    HBITMAP bitmap_ = NULL;
    SIZE size_ = {};
};

// The scene with the box's top left at `box` and the picture's at `at`, drawn by the test.
inline harness::Pixels Scene(const Picture& picture, POINT box, POINT at)
{
    return harness::Render(kSceneWidth, kSceneHeight, [&](HDC dc) {
        Rectangle(dc, box.x, box.y, box.x + 80, box.y + 40);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.Bitmap());
        BitBlt(dc, at.x, at.y, picture.Size().cx, picture.Size().cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    });
}

// The client area as it should look with `scene` in its top left: the program copies only its
// 600 x 400 scene, and the rest of a larger window is the white class background.
inline harness::Pixels OnClient(harness::Pixels scene, SIZE client)
{
    harness::Pixels all(client.cx, client.cy);
    for (int y = 0; y < std::min<int>(client.cy, scene.Height()); ++y)
        for (int x = 0; x < std::min<int>(client.cx, scene.Width()); ++x)
            all.Raw()[(size_t)y * client.cx + x] = scene.Raw()[(size_t)y * scene.Width() + x];
    return all;
}

// The client area of `hwnd` shows `scene` in its top left, now or within a few seconds.
inline testing::AssertionResult ShowsScene(HWND hwnd, const harness::Pixels& scene)
{
    harness::Pixels expected = OnClient(scene, harness::ClientSize(hwnd));
    harness::Pixels shown =
        harness::CaptureClientUntil(hwnd, [&](const harness::Pixels& p) { return p == expected; });
    if (shown == expected)
        return testing::AssertionSuccess();
    shown.SaveBmp(L"hovask01_shown.bmp");
    RECT ink = shown.InkBounds(RGB(255, 255, 255));
    return testing::AssertionFailure() << "the shapes are within (" << ink.left << "," << ink.top
                                       << ")-(" << ink.right << "," << ink.bottom << ")";
}

}  // namespace hovask01_view
