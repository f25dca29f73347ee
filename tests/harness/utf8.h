// Texts in UTF-8, for failure messages and files.
#pragma once

#include <string>

namespace harness {

// The text in UTF-8, for failure messages and files.
std::string Utf8(const std::wstring& text);

}  // namespace harness
