// vemblo02's controls as its tests and the gallery use them.
#pragma once

namespace vemblo02_view {

constexpr int kButton = 100;
constexpr int kEdit = 101;

}  // namespace vemblo02_view
