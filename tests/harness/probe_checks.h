// Checks of recorded calls (probe.h) that several tests share.
#pragma once

#include "probe.h"

#include <string>
#include <vector>

namespace harness {

// The functions to record for ExpectPaintObjectsFreed, with the creators a program uses.
std::vector<std::string> PaintObjectCalls(const std::vector<std::string>& creators);

// A program that makes its drawing objects in WM_PAINT: every object it created (with one of
// the creators recorded) was deleted exactly once, in the same paint, while no DC held it; it
// deleted nothing it had not created (a stock object, say); and, when `restoredBeforeEndPaint`,
// every DC had its former objects back when EndPaint released it. Returns, for each paint, the
// creations as written by Signature.
std::vector<std::vector<std::string>> ExpectPaintObjectsFreed(const std::vector<Call>& calls,
                                                              bool restoredBeforeEndPaint);

// A call as "Function(arg, arg, ...)", its first `args` arguments in decimal.
std::string Signature(const Call& call, int args);
std::string Signature(const std::string& function, const std::vector<UINT64>& args);

// The functions to record for ExpectMenusDestroyedAfterUse.
std::vector<std::string> PopupMenuCalls();

// Every menu the program loaded was destroyed exactly once, after the pop-up menu shown from its
// sub-menu 0 had closed, and nothing else was destroyed. Returns the names of the loaded menus,
// in order.
std::vector<std::wstring> ExpectMenusDestroyedAfterUse(const std::vector<Call>& calls);

}  // namespace harness
