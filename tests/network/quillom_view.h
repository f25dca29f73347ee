// quillom's menu commands and the fields of its dialog "MYSTARTUP", as its tests and the gallery
// use them.
#pragma once

namespace quillom_view {

constexpr int kExit = 102;
constexpr int kStartup = 103;
constexpr int kMajor = 1001;  // requested major version
constexpr int kMinor = 1002;  // requested minor version

}  // namespace quillom_view
