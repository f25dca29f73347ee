/*
 * Lists a process's top-level windows and reads their class, text, style and size from outside.
 * The search hands a query on the stack through EnumWindows to a callback that filters and
 * collects. Reading text and the barrier need the target's thread to answer, so both send with a
 * timeout and a hung program cannot block the caller forever.
 */
#include "window_info.h"

#include "utf8.h"

#include <sstream>

namespace harness {

DWORD ProcessOf(HWND hwnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

namespace {

struct WindowQuery {
    DWORD pid;
    const std::wstring* className;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK AddIfWanted(HWND hwnd, LPARAM lParam)
{
    auto* q = reinterpret_cast<WindowQuery*>(lParam);
    if (ProcessOf(hwnd) != q->pid)
        return TRUE;
    if (q->visibleOnly && !IsWindowVisible(hwnd))
        return TRUE;
    // An empty class name matches every class; otherwise the whole name must match, case included.
    if (!q->className->empty() && ClassName(hwnd) != *q->className)
        return TRUE;
    q->found.push_back(hwnd);
    // TRUE after a match too: FALSE would end the enumeration at the first window found.
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD pid, const std::wstring& className, bool visibleOnly)
{
    WindowQuery query{pid, &className, visibleOnly, {}};
    EnumWindows(AddIfWanted, reinterpret_cast<LPARAM>(&query));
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
    WCHAR text[4096] = L"";
    DWORD_PTR copied = 0;
    // A timeout gives the same empty string as a window without text.
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, (LPARAM)text, SMTO_ABORTIFHUNG, ScaledMs(5s),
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
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    return {rc.right, rc.bottom};
}

bool Barrier(HWND hwnd)
{
    DWORD_PTR result;
    // WM_NULL does nothing; the reply itself is the signal, and result is ignored.
    return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, ScaledMs(5s), &result) != 0;
}

std::string DescribeWindows(DWORD pid)
{
    std::ostringstream out;
    for (HWND hwnd : TopLevelWindows(pid, L"", false)) {
        RECT rc = {};
        GetWindowRect(hwnd, &rc);
        out << "\n  [" << Utf8(ClassName(hwnd)) << "] \"" << Utf8(WindowText(hwnd)) << "\""
            << (IsWindowVisible(hwnd) ? " visible" : " hidden") << " at (" << rc.left << ","
            << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
        // Direct children only, in Z order.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            out << "\n    [" << Utf8(ClassName(child)) << "] id " << GetDlgCtrlID(child) << " \""
                << Utf8(WindowText(child)) << "\"";
    }
    std::string text = out.str();
    return text.empty() ? " (none)" : text;
}

}  // namespace harness
