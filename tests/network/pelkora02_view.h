// pelkora02's main dialog "MAINDLG" as its tests and the gallery use it; its settings dialog is
// the mail checkers' own (mail_view.h). "終了" is IDOK.
#pragma once

#include "network/mail_view.h"

namespace pelkora02_view {

constexpr int kStart = 1005;
constexpr int kOption = 1006;
constexpr int kStatus = 1010;
constexpr int kStop = 1011;

}  // namespace pelkora02_view
