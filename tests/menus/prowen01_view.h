// prowen01's commands as its tests and the gallery use them.
#pragma once

namespace prowen01_view {

constexpr int kExit = 101;
constexpr int kAbout = 102;

}  // namespace prowen01_view
