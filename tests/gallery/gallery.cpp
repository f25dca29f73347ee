#include "gallery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace gallery {

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), NULL, 0, NULL, NULL);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), out.data(), n, NULL, NULL);
    return out;
}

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
    return n > 0 && n < MAX_PATH ? std::wstring(dir) : std::wstring(L".");
}

// The name the next picture of the running test gets, without extension, and records its
// caption in pictures.tsv with the file name that `extension` completes.
std::wstring NextPicture(const std::wstring& caption, const std::wstring& extension)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::wstring folder = Wide(test->test_suite_name());
    std::wstring program = Wide(test->name());
    static std::map<std::wstring, int> counts;
    int n = ++counts[folder + L"/" + program];
    std::wstring file = folder + L"-" + program + L"-" + std::to_wstring(n) + extension;

    std::wstring list = OutputDir() + L"\\pictures.tsv";
    FILE* out = _wfopen(list.c_str(), L"ab");
    EXPECT_NE(out, nullptr) << "cannot write " << Utf8(list);
    if (out != nullptr) {
        fprintf(out, "%s\t%s\t%s\t%s\n", Utf8(folder).c_str(), Utf8(program).c_str(),
                Utf8(file).c_str(), Utf8(caption).c_str());
        fclose(out);
    }
    return OutputDir() + L"\\" + file;
}

}  // namespace

RECT Around(std::initializer_list<HWND> windows)
{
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
    for (HWND hwnd : windows) {
        ASSERT_TRUE(IsWindow(hwnd)) << "no window to show for \"" << Utf8(caption) << "\"";
        harness::Barrier(hwnd);
    }
    ShotArea(caption, Around(windows));
}

void ShotArea(const std::wstring& caption, const RECT& area)
{
    ASSERT_FALSE(IsRectEmpty(&area)) << "nothing to show for \"" << Utf8(caption) << "\"";
    std::wstring path = NextPicture(caption, L".bmp");
    EXPECT_TRUE(harness::CaptureScreen(area).SaveBmp(path)) << "cannot write " << Utf8(path);
}

void ShotFile(const std::wstring& caption, const std::wstring& path)
{
    size_t dot = path.find_last_of(L'.');
    std::wstring extension = dot == std::wstring::npos ? L"" : path.substr(dot);
    std::wstring copy = NextPicture(caption, extension);
    EXPECT_TRUE(CopyFileW(path.c_str(), copy.c_str(), FALSE)) << "cannot copy " << Utf8(path);
}

void WaitStill(std::initializer_list<HWND> windows, Duration timeout)
{
    harness::Pixels last;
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

}  // namespace gallery
