// Reads the menus, accelerator tables and dialog templates of a program's executable, loaded as
// a data file: another process's menus and accelerator tables cannot be read while it runs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace harness {

// One entry of a standard menu template; `items` holds a popup's entries.
struct MenuEntry {
    std::wstring text;
    WORD flags = 0;  // MF_POPUP, MF_GRAYED, ... (the end-of-level bit MF_END removed)
    WORD id = 0;     // 0 for a popup
    std::vector<MenuEntry> items;
};

// One accelerator as stored, with the end-of-table bit 0x80 still in `fVirt`.
struct AccelEntry {
    WORD fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

// A name or an ordinal in a dialog template; an ordinal is written "#n", except the predefined
// control classes, which are written by name ("BUTTON", "EDIT", "STATIC", "LISTBOX",
// "SCROLLBAR", "COMBOBOX").
struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::wstring className;
    std::wstring text;
};

struct DialogTemplate {
    bool extended = false;  // DLGTEMPLATEEX
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu, className, caption;
    // Present with DS_SETFONT; weight, italic and charset only in an extended template.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring face;
    std::vector<DialogItem> items;
};

// The raw bytes of a resource of `exePath` (empty if it is missing).
std::vector<BYTE> ReadResource(const std::wstring& exePath, LPCWSTR type, LPCWSTR name);

// The top level of a standard (not MENUEX) menu resource; empty if it is missing.
std::vector<MenuEntry> ReadMenu(const std::wstring& exePath, LPCWSTR name);
std::vector<AccelEntry> ReadAccelerators(const std::wstring& exePath, LPCWSTR name);
// A dialog template, plain or extended; `items` is empty if it is missing.
DialogTemplate ReadDialog(const std::wstring& exePath, LPCWSTR name);

// Fail the running test at every entry or field of `actual` that differs from `expected`,
// naming where.
void ExpectMenu(const std::vector<MenuEntry>& actual, const std::vector<MenuEntry>& expected);
void ExpectDialogTemplate(const DialogTemplate& actual, const DialogTemplate& expected);

}  // namespace harness
