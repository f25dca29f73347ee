/*
 * Copies resources out of an executable and decodes menu templates and accelerator tables from the
 * bytes. Both decoders get their input from ReadResource and report an empty result as a test
 * failure, without ending the test. Menus nest, so MenuParser recurses through them with one read
 * position shared by all levels; accelerator entries have a fixed size and need only a loop.
 */
#include "menu_resources.h"

#include <gtest/gtest.h>

namespace harness {

std::vector<BYTE> ReadResource(const std::wstring& exePath, LPCWSTR type, LPCWSTR name)
{
    std::vector<BYTE> bytes;
    HMODULE module = LoadLibraryExW(exePath.c_str(), NULL,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == NULL) {
        ADD_FAILURE() << "cannot load the program as a data file: error " << GetLastError();
        return bytes;
    }
    HRSRC info = FindResourceW(module, name, type);
    HGLOBAL loaded = info ? LoadResource(module, info) : NULL;
    const BYTE* data = loaded ? (const BYTE*)LockResource(loaded) : nullptr;
    // The data lies inside the mapped module, so it is copied before FreeLibrary unmaps it. A
    // resource not found leaves the result empty without a failure here; the callers report that.
    if (data != nullptr)
        bytes.assign(data, data + SizeofResource(module, info));
    FreeLibrary(module);
    return bytes;
}

namespace {

// Walks a standard menu template: WORD flags, a WORD id unless MF_POPUP, a zero-terminated
// UTF-16 text; a drop-down's items follow it, and MF_END marks the last item of each level.
class MenuParser {
public:
    explicit MenuParser(const std::vector<BYTE>& bytes) : bytes_(bytes) {}

    bool Parse(std::vector<MenuItem>& items)
    {
        WORD version = 0, headerSize = 0;
        if (!Word(version) || !Word(headerSize) || version != 0)
            return false;
        // Skips any extra header bytes; a size that runs past the end makes the next Word fail.
        pos_ += headerSize;
        return Level(items, 0);
    }

private:
    bool Word(WORD& w)
    {
        // Every read passes this check, so a truncated template ends in false, not in a read out
        // of bounds.
        if (pos_ + 2 > bytes_.size())
            return false;
        w = (WORD)(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }

    bool Text(std::wstring& text)
    {
        for (WORD c; Word(c);) {
            if (c == 0)
                return true;
            text.push_back((wchar_t)c);
        }
        return false;
    }

    bool Level(std::vector<MenuItem>& items, int depth)
    {
        // Limits recursion on malformed data: depths 0 to 8 are accepted, a tenth level is
        // refused.
        if (depth > 8)
            return false;
        for (;;) {
            MenuItem item;
            if (!Word(item.flags))
                return false;
            if (!(item.flags & MF_POPUP) && !Word(item.id))
                return false;
            if (!Text(item.text))
                return false;
            // The recursive call leaves pos_ just after the drop-down's last item, where this
            // level's next item starts.
            if ((item.flags & MF_POPUP) && !Level(item.items, depth + 1))
                return false;
            items.push_back(item);
            // Tested only after the drop-down is read, since a last item that is a pop-up still
            // has its own items following it.
            if (item.flags & MF_END)
                return true;
        }
    }

    // Held by reference: the vector must outlive the parser.
    const std::vector<BYTE>& bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<MenuItem> ReadMenuResource(const std::wstring& exePath, LPCWSTR name)
{
    std::vector<MenuItem> items;
    std::vector<BYTE> bytes = ReadResource(exePath, RT_MENU, name);
    if (bytes.empty()) {
        ADD_FAILURE() << "the program has no such menu resource";
        return items;
    }
    if (!MenuParser(bytes).Parse(items)) {
        ADD_FAILURE() << "the menu resource is not a well-formed standard menu template";
        // Drops the items read before the error, so callers never see half a menu.
        items.clear();
    }
    return items;
}

std::vector<AccelEntry> ReadAcceleratorResource(const std::wstring& exePath, LPCWSTR name)
{
    // Each entry is four WORDs: flags, key, command id and padding.
    std::vector<AccelEntry> entries;
    std::vector<BYTE> bytes = ReadResource(exePath, RT_ACCELERATOR, name);
    if (bytes.empty())
        ADD_FAILURE() << "the program has no such accelerator table";
    auto word = [&](size_t at) { return (WORD)(bytes[at] | (bytes[at + 1] << 8)); };
    // A trailing partial entry is ignored: 20 bytes give two entries, and an empty table gives
    // none.
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
        entries.push_back({word(at), word(at + 2), word(at + 4)});
    return entries;
}

}  // namespace harness
