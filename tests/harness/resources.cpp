/*
 * Decodes menu, accelerator and dialog resources from their raw bytes into plain structures and
 * compares such structures in tests. ReadResource copies the bytes out of the executable, and a
 * Reader then walks them with a single position. The order of the reads is therefore the layout of
 * the format: a field that nobody needs must still be read or skipped, or everything after it
 * shifts. A missing resource arrives as an empty vector and comes out as an empty or default
 * result.
 */
#include "resources.h"

#include "utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace harness {

namespace {

// Walks a resource's bytes; reads past the end give zeros.
class Reader {
public:
    // Keeps a reference, so the vector must outlive the Reader.
    explicit Reader(const std::vector<BYTE>& data) : data_(data) {}
    bool AtEnd() const { return pos_ >= data_.size(); }
    // Low byte first: 0x34 0x12 gives 0x1234. The position moves on even past the end, so loops
    // that test AtEnd finish on truncated data; a single leftover byte reads as 0.
    WORD Word()
    {
        WORD w = 0;
        if (pos_ + 2 <= data_.size())
            w = (WORD)(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return w;
    }
    DWORD Dword()
    {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation and the low word comes first.
        DWORD low = Word();
        return low | ((DWORD)Word() << 16);
    }
    BYTE Byte() { return pos_ < data_.size() ? data_[pos_++] : (pos_++, 0); }
    std::wstring String()
    {
        std::wstring s;
        // Consumes the terminating zero; a string without one ends with the data.
        for (WORD c; !AtEnd() && (c = Word()) != 0;)
            s.push_back((wchar_t)c);
        return s;
    }
    // A name or an ordinal (0xFFFF followed by the number), or nothing (0x0000).
    std::wstring NameOrOrdinal(bool controlClass = false)
    {
        size_t at = pos_;
        WORD first = Word();
        if (first == 0)
            return L"";
        if (first == 0xFFFF) {
            WORD ordinal = Word();
            static const wchar_t* const classes[] = {L"BUTTON",    L"EDIT",    L"STATIC",
                                                     L"LISTBOX",   L"SCROLLBAR", L"COMBOBOX"};
            // The predefined classes are ordinals 0x80 to 0x85 in the order of the array: 0x82
            // gives index 2, "STATIC". Elsewhere the same ordinal stays "#130".
            if (controlClass && ordinal >= 0x80 && ordinal <= 0x85)
                return classes[ordinal - 0x80];
            return L"#" + std::to_wstring(ordinal);
        }
        // The word just read was the first character of a name, so go back and read it again as
        // part of the string.
        pos_ = at;
        return String();
    }
    // Rounds up to a multiple of 4, counted from the start of the resource: 18 becomes 20, and 20
    // stays.
    void AlignDword() { pos_ = (pos_ + 3) & ~(size_t)3; }
    void Skip(size_t n) { pos_ += n; }

private:
    const std::vector<BYTE>& data_;
    size_t pos_ = 0;
};

// The entries of a popup follow its text directly, so the nested call takes them from the same
// Reader up to their own MF_END, and this level goes on from there.
std::vector<MenuEntry> ReadMenuLevel(Reader& r)
{
    std::vector<MenuEntry> level;
    while (!r.AtEnd()) {
        MenuEntry entry;
        WORD flags = r.Word();
        entry.flags = flags & ~MF_END;
        // A popup has no id word in the template; reading one would swallow the first character of
        // its text.
        if (!(flags & MF_POPUP))
            entry.id = r.Word();
        entry.text = r.String();
        if (flags & MF_POPUP)
            entry.items = ReadMenuLevel(r);
        level.push_back(entry);
        // Tested only after the nested level is read, since the last entry of a level can itself
        // be a popup.
        if (flags & MF_END)
            break;
    }
    return level;
}

std::array<short, 4> Rect(short x, short y, short cx, short cy)
{
    return {x, y, cx, cy};
}

}  // namespace

std::vector<BYTE> ReadResource(const std::wstring& exePath, LPCWSTR type, LPCWSTR name)
{
    std::vector<BYTE> bytes;
    HMODULE module = LoadLibraryExW(exePath.c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL)
        return bytes;
    // FindResourceW takes the name before the type, the reverse of this function's parameters.
    HRSRC found = FindResourceW(module, name, type);
    if (found != NULL) {
        const BYTE* data = (const BYTE*)LockResource(LoadResource(module, found));
        // The bytes lie in the mapped module, so they are copied before FreeLibrary unmaps it.
        if (data != nullptr)
            bytes.assign(data, data + SizeofResource(module, found));
    }
    FreeLibrary(module);
    return bytes;
}

std::vector<MenuEntry> ReadMenu(const std::wstring& exePath, LPCWSTR name)
{
    std::vector<BYTE> bytes = ReadResource(exePath, RT_MENU, name);
    if (bytes.empty())
        return {};
    Reader r(bytes);
    r.Word();            // version
    r.Skip(r.Word());    // header size
    return ReadMenuLevel(r);
}

std::vector<AccelEntry> ReadAccelerators(const std::wstring& exePath, LPCWSTR name)
{
    std::vector<BYTE> bytes = ReadResource(exePath, RT_ACCELERATOR, name);
    std::vector<AccelEntry> table;
    Reader r(bytes);
    // Each entry takes 8 bytes, padding included; an incomplete one at the end is left out.
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        AccelEntry entry;
        entry.fVirt = r.Word();
        entry.key = r.Word();
        entry.cmd = r.Word();
        r.Word();  // padding
        table.push_back(entry);
    }
    return table;
}

DialogTemplate ReadDialog(const std::wstring& exePath, LPCWSTR name)
{
    DialogTemplate dlg;
    std::vector<BYTE> bytes = ReadResource(exePath, RT_DIALOG, name);
    // 18 bytes is the fixed part of a plain template: two DWORDs, the item count and four
    // coordinates. The check also covers the bytes tested below.
    if (bytes.size() < 18)
        return dlg;
    Reader r(bytes);
    WORD count;
    // An extended template starts with version 1 and signature 0xFFFF, the bytes 01 00 FF FF,
    // where a plain one has its style.
    dlg.extended = bytes[2] == 0xFF && bytes[3] == 0xFF && bytes[0] == 1 && bytes[1] == 0;
    if (dlg.extended) {
        r.Dword();  // version and signature
        r.Dword();  // help id
        dlg.exStyle = r.Dword();
        dlg.style = r.Dword();
    } else {
        dlg.style = r.Dword();
        dlg.exStyle = r.Dword();
    }
    count = r.Word();
    // The cast restores the sign: 0xFFFF is -1.
    dlg.x = (short)r.Word();
    dlg.y = (short)r.Word();
    dlg.cx = (short)r.Word();
    dlg.cy = (short)r.Word();
    dlg.menu = r.NameOrOrdinal();
    dlg.className = r.NameOrOrdinal();
    dlg.caption = r.String();
    if (dlg.style & (DS_SETFONT | DS_SHELLFONT)) {
        dlg.pointSize = r.Word();
        if (dlg.extended) {
            dlg.weight = r.Word();
            dlg.italic = r.Byte();
            dlg.charset = r.Byte();
        }
        dlg.face = r.String();
    }
    for (WORD i = 0; i < count && !r.AtEnd(); ++i) {
        // Each item starts on a DWORD boundary, while the strings before it can end between two.
        r.AlignDword();
        DialogItem item;
        if (dlg.extended) {
            r.Dword();  // help id
            item.exStyle = r.Dword();
            item.style = r.Dword();
        } else {
            item.style = r.Dword();
            item.exStyle = r.Dword();
        }
        item.x = (short)r.Word();
        item.y = (short)r.Word();
        item.cx = (short)r.Word();
        item.cy = (short)r.Word();
        // The id is 4 bytes in an extended template and 2 in a plain one. The sign is kept, so an
        // id of -1 reads the same from both.
        item.id = dlg.extended ? (int)r.Dword() : (short)r.Word();
        item.className = r.NameOrOrdinal(true);
        item.text = r.NameOrOrdinal();
        r.Skip(r.Word());  // creation data
        dlg.items.push_back(item);
    }
    return dlg;
}

void ExpectMenu(const std::vector<MenuEntry>& actual, const std::vector<MenuEntry>& expected)
{
    // Ends this call on a difference in size, which keeps the indexing below within `actual`; in a
    // nested call, the levels above go on comparing.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("menu entry " + std::to_string(i) + " \"" + Utf8(expected[i].text) + "\"");
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].flags, expected[i].flags);
        EXPECT_EQ(actual[i].id, expected[i].id);
        ExpectMenu(actual[i].items, expected[i].items);
    }
}

void ExpectDialogTemplate(const DialogTemplate& actual, const DialogTemplate& expected)
{
    EXPECT_EQ(actual.extended, expected.extended);
    EXPECT_EQ(actual.style, expected.style);
    EXPECT_EQ(actual.exStyle, expected.exStyle);
    EXPECT_EQ(Rect(actual.x, actual.y, actual.cx, actual.cy),
              Rect(expected.x, expected.y, expected.cx, expected.cy));
    EXPECT_EQ(actual.menu, expected.menu);
    EXPECT_EQ(actual.className, expected.className);
    EXPECT_EQ(actual.caption, expected.caption);
    EXPECT_EQ(actual.pointSize, expected.pointSize);
    EXPECT_EQ(actual.weight, expected.weight);
    EXPECT_EQ(actual.italic, expected.italic);
    EXPECT_EQ(actual.charset, expected.charset);
    EXPECT_EQ(actual.face, expected.face);
    ASSERT_EQ(actual.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i) {
        const DialogItem& got = actual.items[i];
        const DialogItem& want = expected.items[i];
        SCOPED_TRACE("item " + std::to_string(i) + " \"" + Utf8(want.text) + "\"");
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.exStyle, want.exStyle);
        EXPECT_EQ(Rect(got.x, got.y, got.cx, got.cy), Rect(want.x, want.y, want.cx, want.cy));
    }
}

}  // namespace harness
