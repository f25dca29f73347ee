// pelkora01's menu commands as its tests and the gallery use them; its settings dialog is the
// mail checkers' own (mail_view.h).
#pragma once

#include "network/mail_view.h"

namespace pelkora01_view {

constexpr int kExit = 102;
constexpr int kCheck = 103;
constexpr int kSettings = 105;

}  // namespace pelkora01_view
