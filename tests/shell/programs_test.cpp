// Every program of the build has its rows in the shell's tables (main_windows.h), and every row
// names a program of the build: a program added without them, or renamed, fails here.
#include "shell/built_programs.h"
#include "shell/main_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace programs_test {

using namespace main_windows;

namespace {

// Counts matches instead of stopping at the first, so a duplicated row shows up as 2. `name` picks
// the program's name out of a row, which lets tables of structs and of plain strings share the
// loop.
template <typename Row, size_t N, typename Name>
int Rows(const Row (&table)[N], const std::wstring& program, Name name)
{
    int rows = 0;
    for (const Row& row : table)
        rows += program == name(row);
    return rows;
}

int ClassRows(const std::wstring& program)
{
    return Rows(kClasses, program, [](const ClassRow& row) { return row.program; });
}

// The sum over both tables must be 1 for a window program: 0 means it is in neither, 2 that it is
// listed twice or in both.
int CloseRows(const std::wstring& program)
{
    return Rows(kAsking, program, [](const AskingRow& row) { return row.program; }) +
           Rows(kClosingWithoutAsking, program, [](const wchar_t* name) { return name; });
}

// `program` is a std::wstring, so == compares the text; two bare wchar_t pointers would compare
// addresses.
bool Built(const std::wstring& program)
{
    for (const wchar_t* name : built_programs::kPrograms)
        if (program == name)
            return true;
    return false;
}

}  // namespace

TEST(ShellTables, EveryProgramOfTheBuildHasItsRows)
{
    for (const wchar_t* name : built_programs::kPrograms) {
        std::wstring program = name;
        SCOPED_TRACE(harness::Utf8(name));
        bool dialog = Rows(kDialogPrograms, program, [](const DialogRow& row) { return row.program; }) > 0;
        EXPECT_EQ(ClassRows(program), dialog ? 0 : 1) << "rows in the window class table";
        EXPECT_EQ(CloseRows(program), dialog ? 0 : 1) << "rows in the close tables";
    }
}

TEST(ShellTables, EveryRowNamesAProgramOfTheBuild)
{
    std::vector<std::wstring> named;
    for (const ClassRow& row : kClasses)
        named.push_back(row.program);
    for (const AskingRow& row : kAsking)
        named.push_back(row.program);
    for (const wchar_t* name : kClosingWithoutAsking)
        named.push_back(name);
    for (const DialogRow& row : kDialogPrograms)
        named.push_back(row.program);
    for (const std::wstring& program : named)
        EXPECT_TRUE(Built(program)) << harness::Utf8(program) << " is not built";
}

}  // namespace programs_test
