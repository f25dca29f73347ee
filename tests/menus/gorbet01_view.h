// gorbet01's ids as its tests and the gallery use them.
#pragma once

namespace gorbet01_view {

constexpr int kStatusBar = 100;

inline const wchar_t kText[] = L"ミルテアステータスバー";

}  // namespace gorbet01_view
