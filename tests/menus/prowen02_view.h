// prowen02's commands as its tests and the gallery use them.
#pragma once

namespace prowen02_view {

constexpr int kExit = 101;
constexpr int kAbout = 102;
constexpr int kOption1 = 103;
constexpr int kOption2 = 104;

}  // namespace prowen02_view
