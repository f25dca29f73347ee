/*
 * Converts UTF-16 to UTF-8 in two passes, first measuring, then filling the string.
 */
#include "utf8.h"

#include <windows.h>

namespace harness {

std::string Utf8(const std::wstring& text)
{
    // WideCharToMultiByte fails when given a length of 0.
    if (text.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), NULL, 0, NULL, NULL);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), out.data(), n, NULL, NULL);
    return out;
}

}  // namespace harness
