// What cuzzet01's tests and gallery share: its menu commands, and the test run's printer and the
// way to it. The printer is a cups-pdf queue "PDF"
// (scripts/services.d/cups.sh): each job becomes a PDF in the folder PRINT_PDF_DIR, with a
// 300 dpi picture of its first page beside it (NAME.ppm) once the PDF is complete.
#pragma once

#include "harness.h"

#include <cctype>
#include <dlgs.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace cuzzet01_view {

// The commands of the menu "MYMENU" (the program's resource.h).
constexpr int IDM_EXIT = 102;
constexpr int IDM_PRINT = 103;

// The print dialog of the process `pid`, owned by `owner`, once it has opened; NULL if none did.
inline HWND WaitForPrintDialog(DWORD pid, HWND owner)
{
    HWND found = NULL;
    harness::WaitFor([&] {
        for (HWND hwnd : harness::TopLevelWindows(pid, L"#32770"))
            if (GetWindow(hwnd, GW_OWNER) == owner && GetDlgItem(hwnd, cmb4) != NULL) {
                found = hwnd;
                return true;
            }
        return false;
    });
    if (found)
        harness::Barrier(found);
    return found;
}

inline std::string ReadFileBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A binary PPM (P6, maxval 255) as pdftoppm writes it; no pixels if it is not one.
inline harness::Pixels ReadPpm(const std::wstring& path)
{
    std::string data = ReadFileBytes(path);
    size_t pos = 0;
    auto token = [&] {
        while (pos < data.size() && isspace((unsigned char)data[pos]))
            ++pos;
        size_t start = pos;
        while (pos < data.size() && !isspace((unsigned char)data[pos]))
            ++pos;
        return data.substr(start, pos - start);
    };
    if (token() != "P6")
        return {};
    int width = std::stoi(token()), height = std::stoi(token());
    if (token() != "255" || data.size() < pos + 1 + (size_t)width * height * 3)
        return {};
    ++pos;
    harness::Pixels p(width, height);
    for (size_t i = 0; i < (size_t)width * height; ++i, pos += 3)
        p.Raw()[i] = ((BYTE)data[pos] << 16) | ((BYTE)data[pos + 1] << 8) | (BYTE)data[pos + 2];
    return p;
}

// Ink as red as the lines printed in RGB(255, 0, 0) come out on the page's picture.
inline bool IsRed(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) < 120 && GetBValue(c) < 120;
}

// The jobs that reach the printer from the moment an object of this class is made.
class PrintJobs {
public:
    PrintJobs() : dir_(Env(L"PRINT_PDF_DIR")), before_(Pdfs()) {}

    // The folder of the printed jobs, a Windows path; empty when the run has no printer.
    const std::wstring& Dir() const { return dir_; }

    // The PDFs of the jobs printed since, file names in the order of their names.
    std::vector<std::wstring> New() const
    {
        std::vector<std::wstring> jobs;
        for (const std::wstring& name : Pdfs())
            if (!before_.count(name))
                jobs.push_back(name);
        return jobs;
    }

    // Waits until a job printed since has the picture of its page; then `jobs` holds the new
    // jobs' PDF names, as New gives them.
    bool WaitForPagePicture(std::vector<std::wstring>& jobs, harness::Duration timeout) const
    {
        return harness::WaitFor(
            [&] {
                jobs = New();
                return !jobs.empty() && GetFileAttributesW(PagePicture(jobs.back()).c_str()) !=
                                            INVALID_FILE_ATTRIBUTES;
            },
            timeout);
    }

    // The full path of a job's PDF, and of the picture of its page.
    std::wstring Pdf(const std::wstring& job) const { return dir_ + L"\\" + job; }
    std::wstring PagePicture(const std::wstring& job) const
    {
        return dir_ + L"\\" + job.substr(0, job.size() - 4) + L".ppm";
    }

private:
    static std::wstring Env(const wchar_t* name)
    {
        WCHAR value[MAX_PATH] = L"";
        DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
        return n < MAX_PATH ? value : L"";
    }

    std::set<std::wstring> Pdfs() const
    {
        std::set<std::wstring> names;
        if (dir_.empty())
            return names;
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((dir_ + L"\\*.pdf").c_str(), &fd);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            names.insert(fd.cFileName);
        while (FindNextFileW(find, &fd));
        FindClose(find);
        return names;
    }

    std::wstring dir_;
    std::set<std::wstring> before_;
};

}  // namespace cuzzet01_view
