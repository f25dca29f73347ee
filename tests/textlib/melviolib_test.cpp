// MyTextOut, called as a client calls it: the library loaded by name, the function found by
// name. It draws exactly what one TextOutW of the whole string draws, with the caller's device
// context attributes, and answers TRUE whatever happens.
#include "textlib/melviolib_view.h"

#include <gtest/gtest.h>

#include "melviolib.h"

namespace melviolib_test {

using namespace melviolib_view;

namespace {

// Loads the library afresh for each test and looks the function up by name, so a missing file or
// export fails in SetUp and the test body is not run.
class Melviolib : public testing::Test {
protected:
    void SetUp() override
    {
        library_ = LoadLibraryW(BuiltFile(L"melviolib.dll").c_str());
        ASSERT_TRUE(library_) << "error " << GetLastError();
        // decltype takes the signature from melviolib.h without using the function itself, so the
        // test needs no import of it. The step through void* converts between unrelated function
        // pointer types without a compiler warning.
        myTextOut_ = (decltype(&MyTextOut))(void*)GetProcAddress(library_, "MyTextOut");
        ASSERT_TRUE(myTextOut_);
    }
    void TearDown() override
    {
        // TearDown runs also after a failed SetUp, when library_ may still be NULL.
        if (library_)
            FreeLibrary(library_);
    }

    HMODULE library_ = NULL;
    decltype(&MyTextOut) myTextOut_ = nullptr;
};

// The device context attributes that decide where and how the text stands.
struct Attributes {
    UINT align;
    COLORREF text;
    COLORREF background;
    int mode;
    HGDIOBJ font;
    // Compares member by member; the font counts as unchanged only if the same handle is still
    // selected.
    bool operator==(const Attributes&) const = default;
};

Attributes AttributesOf(HDC dc)
{
    return {GetTextAlign(dc), GetTextColor(dc), GetBkColor(dc), GetBkMode(dc),
            GetCurrentObject(dc, OBJ_FONT)};
}

struct Case {
    const char* name;
    // Runs on each bitmap's device context before the text is drawn, so that all drawings of a
    // case start from equal attributes.
    void (*prepare)(HDC);
    int x, y;
    const wchar_t* text;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const Case kCases[] = {
    {"DefaultAttributes", [](HDC) {}, 10, 10, kText},
    {"RightBottomAligned", [](HDC dc) { SetTextAlign(dc, TA_RIGHT | TA_BOTTOM); }, 300, 60,
     kText},
    {"RedOnTransparent",
     [](HDC dc) {
         SetTextColor(dc, RGB(255, 0, 0));
         SetBkColor(dc, RGB(0, 0, 255));
         SetBkMode(dc, TRANSPARENT);
     },
     20, 30, kText},
    {"BlueBackgroundFixedFont",
     [](HDC dc) {
         SetBkColor(dc, RGB(0, 0, 255));
         SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
     },
     0, 0, L"MyTextOut"},
    // A surrogate pair counts two UTF-16 units: the character after it is drawn too.
    {"OutsideBasicPlane", [](HDC) {}, 5, 5, L"A\U00020BB7\U0001F600Z"},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside the fixture's own.
class MelviolibDraws : public Melviolib, public testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(MelviolibDraws, WhatOneTextOutWOfTheWholeStringDraws)
{
    const Case& c = GetParam();
    BOOL result = FALSE;
    Attributes before{}, after{};
    Pixels drawn = Render(320, 80, [&](HDC dc) {
        c.prepare(dc);
        // Taken after prepare, so the case's own settings do not count as changes made by
        // MyTextOut.
        before = AttributesOf(dc);
        result = myTextOut_(dc, c.x, c.y, c.text);
        after = AttributesOf(dc);
    });
    Pixels expected = Render(320, 80, [&](HDC dc) {
        c.prepare(dc);
        TextOutW(dc, c.x, c.y, c.text, lstrlenW(c.text));
    });
    // Guards the comparison: if the last unit left no ink, a MyTextOut that dropped it would pass
    // unnoticed. For "OutsideBasicPlane" the lengths are 6 and 5 units, and the sixth is the Z.
    Pixels shorter = Render(320, 80, [&](HDC dc) {
        c.prepare(dc);
        TextOutW(dc, c.x, c.y, c.text, lstrlenW(c.text) - 1);
    });
    ASSERT_FALSE(expected == shorter) << "the last character draws no ink";
    EXPECT_EQ(result, TRUE);
    EXPECT_TRUE(drawn == expected);
    EXPECT_TRUE(before == after) << "MyTextOut changed the device context";
}

INSTANTIATE_TEST_SUITE_P(Cases, MelviolibDraws, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST_F(Melviolib, DefaultAlignmentPutsTheTopLeftAtTheGivenPoint)
{
    // A coloured opaque background makes the text's whole cell visible.
    Pixels drawn = Render(320, 80, [&](HDC dc) {
        SetBkColor(dc, RGB(0, 0, 255));
        myTextOut_(dc, 17, 23, kText);
    });
    RECT ink = drawn.InkBounds(kWhite);
    EXPECT_EQ(ink.left, 17);
    EXPECT_EQ(ink.top, 23);
}

TEST_F(Melviolib, EmptyStringDrawsNothingAndAnswersTrue)
{
    // Starts as FALSE, so TRUE can only have come from the call.
    BOOL result = FALSE;
    Pixels drawn = Render(100, 40, [&](HDC dc) {
        SetBkColor(dc, RGB(0, 0, 255));
        result = myTextOut_(dc, 10, 10, L"");
    });
    EXPECT_EQ(result, TRUE);
    EXPECT_TRUE(AllWhite(drawn));
}

TEST_F(Melviolib, BadDeviceContextStillAnswersTrue)
{
    HDC deleted = CreateCompatibleDC(NULL);
    DeleteDC(deleted);
    // No device context, one already deleted, and a made-up handle value: TRUE from MyTextOut
    // therefore does not show that anything was drawn.
    for (HDC dc : {(HDC)NULL, deleted, (HDC)(ULONG_PTR)0x12345678})
        EXPECT_EQ(myTextOut_(dc, 10, 10, kText), TRUE) << "device context " << dc;
}

TEST_F(Melviolib, ExportsMyTextOutByNameAndOrdinalOne)
{
    // MAKEINTRESOURCEA passes the number in place of a name pointer, which makes GetProcAddress
    // look up by ordinal; both ways must reach the same address.
    EXPECT_EQ((void*)GetProcAddress(library_, MAKEINTRESOURCEA(1)), (void*)myTextOut_);
    EXPECT_EQ(GetProcAddress(library_, MAKEINTRESOURCEA(2)), nullptr);
    EXPECT_EQ(GetProcAddress(library_, "DllMain"), nullptr);
}

}  // namespace melviolib_test
