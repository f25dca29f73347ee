// The shell's tables: the main window of every window program (its class, title, frame and
// size) and how each of them closes, with or without asking first. programs_test.cpp checks that
// every program of the build has its rows.
#pragma once

#include "harness.h"

#include <ostream>
#include <string>

namespace main_windows {

using harness::BoxIcon;

enum class Icon { None, System, Program };

const UINT kRedraw = CS_HREDRAW | CS_VREDRAW;
// The frame of a program's main window as the bits of WS_OVERLAPPEDWINDOW it has.
const DWORD kOverlapped = WS_OVERLAPPEDWINDOW;

struct ClassRow {
    const wchar_t* program;
    const wchar_t* className;
    Icon icon;
    const wchar_t* menu;  // the class menu, or L""
    UINT style;
    const wchar_t* title;  // nullptr: the program writes its own title as it runs
    DWORD frame;
    SIZE size;  // of the whole window; {0, 0}: the default size the system chooses
};

inline const ClassRow kClasses[] = {
    {L"koppel01x", L"koppel01x", Icon::None, L"", kRedraw, L"文字列を表示する", kOverlapped},
    {L"daskel01", L"daskel01", Icon::System, L"", kRedraw, L"ミルテアFont", kOverlapped},
    {L"pelkora01", L"pelkora01", Icon::System, L"MYMENU", kRedraw, L"ミルテアメールチェッカー",
     kOverlapped},
    {L"quillom", L"quillom", Icon::System, L"MYMENU", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped, {313, 227}},
    {L"vemblo01", L"vemblo01", Icon::None, L"MYMENU", kRedraw, L"ミルテアコントロール",
     kOverlapped, {270, 200}},
    {L"talmeo02", L"talmeo02", Icon::None, L"MYMENU", kRedraw,
     L"ミルテアモードレスダイアログボックス", kOverlapped},
    {L"vemblo02", L"vemblo02", Icon::None, L"", kRedraw, L"ミルテアコントロール", kOverlapped,
     {230, 125}},
    {L"melvio01", L"melvio", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    {L"melvio02", L"melvio02", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    {L"hovask01", L"hovask01", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    {L"wistel01", L"wistel01", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    // A fixed frame: no sizing border and no maximize box.
    {L"zintar01", L"zintar01", Icon::None, L"", kRedraw | CS_DBLCLKS, nullptr,
     WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, {148, 82}},
    {L"norvash01", L"norvash01", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    {L"prowen01", L"prowen01", Icon::None, L"MYMENU", kRedraw, L"ミルテアMenu", kOverlapped},
    {L"prowen02", L"prowen02", Icon::None, L"MYMENU", kRedraw, L"ミルテアメニュー", kOverlapped},
    {L"sammick01", L"sammick01", Icon::None, L"", kRedraw, L"ミルテアポップアップ", kOverlapped},
    {L"lobbrin01", L"lobbrin01", Icon::Program, L"", kRedraw, L"ミルテアタスクトレイ",
     kOverlapped},
    {L"gorbet01", L"gorbet01", Icon::None, L"", kRedraw, L"ミルテアステータスバー", kOverlapped},
    {L"tulvar01x", L"tulvar01", Icon::System, L"", kRedraw, L"ミルテアグラフィックス",
     kOverlapped},
    {L"tulvar02", L"tulvar02", Icon::System, L"", kRedraw, L"ミルテアグラフィックス",
     kOverlapped},
    {L"tulvar03", L"tulvar03", Icon::System, L"", kRedraw, L"ミルテア四角形", kOverlapped},
    {L"tulvar04", L"tulvar04", Icon::System, L"", kRedraw, L"ミルテア四角形", kOverlapped},
    {L"tulvar05", L"tulvar05", Icon::System, L"", kRedraw, L"ミルテア多角形", kOverlapped},
    {L"tulvar06", L"tulvar06", Icon::System, L"", kRedraw, L"ミルテア楕円と弧", kOverlapped},
    {L"bodrel01", L"bodrel01", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped, {128, 128}},
    {L"yemmor01", L"yemmor01", Icon::System, L"", kRedraw, L"ミルテアWindowsプログラミング",
     kOverlapped},
    {L"cuzzet01", L"cuzzet01", Icon::None, L"MYMENU", kRedraw, L"ミルテアプリンタ", kOverlapped},
};

// The programs whose main window is a dialog box, with its caption: no class or close rows of the
// shell.
struct DialogRow {
    const wchar_t* program;
    const wchar_t* title;
};

inline const DialogRow kDialogPrograms[] = {
    {L"pelkora02", L"メールチェッカー"},
    {L"ruvaxel", L"ミルテア時刻合わせ"},
};

// What a program needs to start as a user starts it.
enum class Start {
    Plain,
    WithCdDrive,  // a CD drive to open (media/bodrel01_view.h); without one it reports an error first
};

// A program that asks "終了してもよろしいですか" before its main window closes.
struct AskingRow {
    const wchar_t* program;
    const wchar_t* title;
    BoxIcon icon;
    Start start = Start::Plain;
};

inline const AskingRow kAsking[] = {
    {L"daskel01", L"終了確認", BoxIcon::Question},
    {L"pelkora01", L"確認", BoxIcon::Question},
    {L"quillom", L"確認", BoxIcon::Question},
    {L"vemblo02", L"確認", BoxIcon::Question},
    {L"melvio01", L"終了確認", BoxIcon::None},
    {L"melvio02", L"終了確認", BoxIcon::None},
    {L"hovask01", L"確認", BoxIcon::Question},
    {L"wistel01", L"確認", BoxIcon::Question},
    {L"zintar01", L"確認", BoxIcon::Question},
    {L"norvash01", L"終了確認", BoxIcon::None},
    {L"prowen01", L"確認", BoxIcon::Question},
    {L"prowen02", L"確認", BoxIcon::Question},
    {L"tulvar02", L"終了確認", BoxIcon::Question},
    {L"tulvar03", L"確認", BoxIcon::Question},
    {L"tulvar04", L"確認", BoxIcon::Question},
    {L"tulvar05", L"確認", BoxIcon::Question},
    {L"tulvar06", L"確認", BoxIcon::Question},
    {L"bodrel01", L"終了確認", BoxIcon::None, Start::WithCdDrive},
    {L"yemmor01", L"確認", BoxIcon::Question},
};

// The programs whose main window closes at once, without a question (talmeo02 gives a notice
// only while its dialog box is open, which it is not at the start).
inline const wchar_t* const kClosingWithoutAsking[] = {
    L"koppel01x", L"vemblo01", L"talmeo02", L"sammick01",
    L"lobbrin01", L"gorbet01", L"tulvar01x", L"cuzzet01",
};

// The class name of the program's main window; L"" for a program without a class row.
inline std::wstring ClassNameOf(const std::wstring& program)
{
    for (const ClassRow& row : kClasses)
        if (program == row.program)
            return row.className;
    return L"";
}

// A row as the test's name shows it: the program.
inline void PrintTo(const ClassRow& row, std::ostream* os)
{
    *os << harness::Utf8(row.program);
}
inline void PrintTo(const AskingRow& row, std::ostream* os)
{
    *os << harness::Utf8(row.program);
}

}  // namespace main_windows
