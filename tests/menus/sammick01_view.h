// sammick01's commands as its tests and the gallery use them.
#pragma once

namespace sammick01_view {

constexpr int kExit = 101;
constexpr int kPopup1 = 102;
constexpr int kPopup2 = 103;

}  // namespace sammick01_view
