// Reads menu and accelerator resources from a program's .exe, loaded as a data file: another
// process's menus and accelerator tables cannot be read at run time, so a test checks what the
// program was built with.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace harness {

// One item of a menu template, with the flags as stored (MF_POPUP, MF_GRAYED, MF_END, ...).
struct MenuItem {
    WORD flags = 0;
    WORD id = 0;  // 0 for a drop-down menu and for a separator
    std::wstring text;
    std::vector<MenuItem> items;  // the drop-down's own items

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return !IsPopup() && id == 0 && text.empty(); }
};

// One entry of an accelerator table, as stored: fVirt still carries the end-of-table bit 0x80.
struct AccelEntry {
    WORD flags = 0;
    WORD key = 0;
    WORD id = 0;
};

// The raw bytes of one resource of the program's .exe; empty when there is no such resource.
std::vector<BYTE> ReadResource(const std::wstring& exePath, LPCWSTR type, LPCWSTR name);

// The top-level entries of a standard menu template (the menu bar), each with its drop-down.
// Fails the test and returns nothing when the resource is missing or malformed.
std::vector<MenuItem> ReadMenuResource(const std::wstring& exePath, LPCWSTR name);

// The entries of an accelerator table, in the order stored.
std::vector<AccelEntry> ReadAcceleratorResource(const std::wstring& exePath, LPCWSTR name);

}  // namespace harness
