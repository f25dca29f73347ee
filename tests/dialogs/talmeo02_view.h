// talmeo02's commands and its dialog's controls as its tests and the gallery use them.
#pragma once

#include <string>

namespace talmeo02_view {

constexpr int kExit = 101;
constexpr int kOpen = 102;
constexpr int kClose = 103;
constexpr int kName = 1001;
constexpr int kDismiss = 1002;

inline const wchar_t kCaption[] = L"モードレスダイアログボックス";
inline const wchar_t kNoName[] = L"まだ名前の入力はありません";

// What the main window says once OK has handed it a name.
inline std::wstring NameText(const std::wstring& name)
{
    return L"入力された氏名は" + name + L"さんです";
}

}  // namespace talmeo02_view
