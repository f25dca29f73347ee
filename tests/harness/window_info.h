// Finding another process's windows and reading what they show.
#pragma once

#include "wait.h"

#include <windows.h>

#include <string>
#include <vector>

namespace harness {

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

}  // namespace harness
